/*
 * Tests whether a named dispatch is of the type given to Create, by reading the first record of
 * its database; an invalid name or a failed open or read answers False.
 */
#include "dispatch/CIsDispatchType.h"

#include "model/careerdata/GIsis.h"
#include "core/ErrorGuard.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisSearch.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"

void CIsDispatchType::Create(qint32 hIsisApp, EDispatchType eDesiredType)
{
    m_hIsisApp = hIsisApp;
    m_desired = eDesiredType;
}

bool CIsDispatchType::Exec(const QVariant& ParamList)
{
    return guarded("CIsDispatchType", "IBooleanFunctor_Exec", false, [&] {
        const QString name = ParamList.toString();
        if (!GFileSystem::isValidFileOrFolderName(name))
            return false;
        const QString base = GApp::DispatchPath() + name + QLatin1Char('/') + name;
        const int space = IsisSpaNew(m_hIsisApp);
        if (space <= 0)
            return false;
        bool result = false;
        // Each step runs only if the one before returned 0. The type is the first two characters
        // of field 998, so "3 " gives 3 after trimming.
        if (IsisSpaMf(space, base) == 0 && IsisSpaIf(space, base) == 0
            && GIsis::isisGetReg(m_hIsisApp, space, 0, QStringLiteral("h")) == 0)
            result = GIsis::getOcc(space, 998, 1, 0).left(2).trimmed().toInt() == int(m_desired);
        IsisSpaDelete(space);
        return result;
    });
}
