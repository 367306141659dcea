#include "model/careerdata/CIsisTempSpace.h"

#include "model/careerdata/GIsis.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisSearch.h"
#include "core/GFileSystemCore.h"

#include <QTemporaryDir>

namespace {
constexpr int kDefaultShelfSize = 8192;
} // namespace

CIsisTempSpace::CIsisTempSpace() = default;

CIsisTempSpace::~CIsisTempSpace()
{
    guardedRelease("CIsisTempSpace", "Class_Terminate", [&] {
        if (m_handle > 0)
            IsisSpaDelete(m_handle);
        m_folder.reset(); // the space's files go with their folder
    });
}

void CIsisTempSpace::Create(int hIsisApp, int lShelves, int lShelvesSize, bool fInvertedFile)
{
    guarded("CIsisTempSpace", "Create", [&] {
        m_app = hIsisApp;
        m_handle = IsisSpaNew(hIsisApp);
        if (lShelves > 1) {
            IsisSpaRecShelves(m_handle, lShelves);
            if (lShelvesSize != kDefaultShelfSize)
                for (int shelf = 0; shelf < lShelves; ++shelf)
                    IsisRecShelfSize(m_handle, shelf, lShelvesSize);
        }
        m_folder = std::make_unique<QTemporaryDir>(GFileSystem::TempDir() + QStringLiteral("isis-XXXXXX"));
        if (!m_folder->isValid())
            raiseError(75, QStringLiteral("CIsisTempSpace"),
                       QStringLiteral("No temporary folder: ") + m_folder->errorString());
        // Named by the handle, so two spaces alive at once never share a file.
        m_name = m_folder->filePath(QString::number(m_handle));
        IsisSpaMf(m_handle, m_name);
        IsisSpaMfCreate(m_handle);
        if (fInvertedFile) {
            IsisSpaIf(m_handle, m_name);
            IsisSpaIfCreate(m_handle);
        }
    });
}

QString CIsisTempSpace::getOcc(int tag, int occurrence, int shelf) const
{
    return guarded("CIsisTempSpace", "getOcc", QString(), [&] {
        QString buffer;
        const int n = IsisRecField(m_handle, shelf, tag, occurrence, buffer, GIsis::OccurrenceBuffer);
        if (n <= 0)
            return QString();
        return buffer.left(n);
    });
}
