#include "platform/isis/IsisLib.h"

#include "platform/isis/IsisApplication.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisEngine.h"
#include "platform/isis/IsisMasterFile.h"
#include "platform/isis/IsisRecord.h"
#include "platform/isis/IsisSpace.h"

int IsisAppNew()
{
    return IsisEngine::newApplication();
}

int IsisAppDebug(int app, int level)
{
    IsisApplication* a = IsisEngine::application(app);
    if (!a)
        return IsisCode::BadApplication;
    a->setDebugLevel(level);
    return IsisCode::Ok;
}

int IsisAppDelete(int app)
{
    return IsisEngine::deleteApplication(app) ? IsisCode::Ok : IsisCode::BadApplication;
}

int IsisSpaNew(int app)
{
    return IsisEngine::newSpace(app);
}

int IsisSpaDelete(int space)
{
    return IsisEngine::deleteSpace(space) ? IsisCode::Ok : IsisCode::BadSpace;
}

int IsisSpaRecShelves(int, int) { return IsisCode::BadSpace; }
int IsisSpaTrmShelves(int, int) { return IsisCode::BadSpace; }
int IsisRecShelfSize(int, int, int) { return IsisCode::BadSpace; }
int IsisSpaMf(int, const QString&) { return IsisCode::NoMasterFile; }
int IsisSpaMfCreate(int) { return IsisCode::NoMasterFile; }
int IsisRecNew(int, int) { return IsisCode::NoMasterFile; }
int IsisRecRead(int, int, int) { return IsisCode::NoMasterFile; }
int IsisRecDummy(int, int) { return IsisCode::BadSpace; }
int IsisRecWrite(int, int) { return IsisCode::NoMasterFile; }
int IsisRecCopy(int, int, int, int) { return IsisCode::BadSpace; }
int IsisRecControlMap(int, IsisControl&) { return IsisCode::NoMasterFile; }
int IsisRecLeaderMap(int, int, IsisLeader&) { return IsisCode::NoMasterFile; }
int IsisRecFieldOcc(int, int, int) { return IsisCode::BadSpace; }
int IsisRecField(int, int, int, int, QString&, int) { return IsisCode::NoField; }
int IsisRecFieldUpdate(int, int, const QString&) { return IsisCode::BadSpace; }
int IsisRecFieldAppend(int, int, int, const QString&) { return IsisCode::BadSpace; }
int IsisRecUpdate(int, int, const QString&) { return IsisCode::BadSpace; }
int IsisRecDump(int, int, QString&, int) { return IsisCode::BadSpace; }
int IsisSpaIsoOut(int, const QString&) { return IsisCode::NoIsoFile; }
int IsisRecIsoWrite(int, int) { return IsisCode::NoIsoFile; }
int IsisSpaIsoIn(int, const QString&) { return IsisCode::NoIsoFile; }
int IsisRecIsoRead(int, int) { return IsisCode::NoIsoFile; }
