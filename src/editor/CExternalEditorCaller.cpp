#include "editor/CExternalEditorCaller.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"
#include "services/GPlainBox.h"
#include "services/GUtil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QWidget>

namespace {

constexpr const char* kCExternalEditorCallerModule = "CExternalEditorCaller";
const char* const MergeFields[] = {"[@greeting]", "[@company_name]", "[@company_address]", "[@contact_name]"};

void inform(const char* kind, GPlainBox::Icon icon, const QString& text)
{
    GPlainBox::show(QStringLiteral("CExternalEditorCaller.") + QLatin1String(kind), icon, GString::rcString(8700), text);
}

QString programFiles()
{
    QString folder = GFileSystem::ProgramFilesFolder();
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder;
}

} // namespace

QString CExternalEditorCaller::mergeFields()
{
    QStringList fields;
    for (const char* f : MergeFields)
        fields << QLatin1String(f);
    return fields.join(QStringLiteral(", "));
}

QString CExternalEditorCaller::makeCommand(const QString& command, const QString& path)
{
    QString result = command.contains(QLatin1String("%1"))
        ? QString(command).replace(QLatin1String("%1"), path)
        : command + QStringLiteral(" \"") + path + QLatin1Char('"');
    if (result.contains(QLatin1String("%ProgramFiles%")))
        result.replace(QLatin1String("%ProgramFiles%"), programFiles());
    return result;
}

QStringList CExternalEditorCaller::makeArguments(const QString& command, const QString& path)
{
    QStringList arguments = QProcess::splitCommand(command);
    bool placed = false;
    for (QString& argument : arguments) {
        if (argument.contains(QLatin1String("%1"))) {
            argument.replace(QLatin1String("%1"), path);
            placed = true;
        }
        argument.replace(QLatin1String("%ProgramFiles%"), programFiles());
    }
    if (!placed && !arguments.isEmpty())
        arguments << path;
    return arguments;
}

bool CExternalEditorCaller::missingMetaStrings(const QString& text)
{
    for (const char* f : MergeFields)
        if (!text.contains(QLatin1String(f), Qt::CaseInsensitive))
            return true;
    return false;
}

void CExternalEditorCaller::exe()
{
    guarded(kCExternalEditorCallerModule, "IAction_exe", [&] { externalEditDoc(m_host.visibleDocType ? m_host.visibleDocType() : 0); });
}

void CExternalEditorCaller::externalEditDoc(int docType)
{
    guarded(kCExternalEditorCallerModule, "externalEditDoc", [&] {
        CDispatch* dispatch = m_host.activeDispatch ? m_host.activeDispatch() : nullptr;
        if (!dispatch)
            return;
        QWidget* window = m_host.mainWindow ? m_host.mainWindow() : nullptr;
        const bool cover = docType == dtCoverLetter;
        const bool keepsFields = cover && dispatch->DispatchType() == dtDatabase;

        QString notice = GString::rcString(7030);
        // The table's texts come trimmed: the second one starts a paragraph of its own.
        if (keepsFields)
            notice += QStringLiteral("\n\n") + GString::rcString(7031).arg(mergeFields());
        inform("notice", GPlainBox::Icon::Information, notice);

        if (m_host.saveDocuments)
            m_host.saveDocuments();
        // Only in the run's own temporary folder, which nobody else can write to.
        const QString path = QDir(GFileSystem::TempDir()).filePath(GString::rcString(cover ? 7053 : 7054)
                                                                   + QStringLiteral("rtf"));
        const QString document = cover ? dispatch->CoverForExternalEditor() : dispatch->ResumeForExternalEditor();
        QFile::remove(path);
        if (!GSafeFile::write(path, document.toUtf8()))
            raiseError(75, QString::fromLatin1(kCExternalEditorCallerModule), GSafeFile::lastReason());

        const QString command =
            GApp::IsExternalEditorDefinedByUser() ? GApp::UserDefinedExternalEditor() : GApp::ExternalEditor();
        const QStringList arguments = makeArguments(command, path);
        Qt::WindowStates state;
        if (window) {
            state = window->windowState();
            window->showMinimized();
        }
        const bool ran = !arguments.isEmpty() && GUtil::ExecCmd(arguments.first(), arguments.mid(1));
        if (window) {
            window->setWindowState(state);
            window->show();
        }
        if (!ran) {
            const QString reason = GString::rcString(46330).arg(arguments.value(0));
            inform("cannotRun", GPlainBox::Icon::Critical,
                   GString::rcString(40062).arg(makeCommand(command, path), reason));
            return;
        }

        QFile back(path);
        QString text;
        if (back.open(QIODevice::ReadOnly))
            text = GCodePage::fromAnsi(back.readAll());
        if (!text.startsWith(QLatin1String("{\\rtf"))) {
            inform("notRtf", GPlainBox::Icon::Information, GString::rcString(7033));
            return;
        }
        if (keepsFields && missingMetaStrings(text))
            inform("fieldsMissing", GPlainBox::Icon::Information, GString::rcString(7034).arg(mergeFields()));
        if (cover)
            dispatch->setCoverForExternalEditor(text);
        else
            dispatch->setResumeForExternalEditor(text);
        inform("stored", GPlainBox::Icon::Information, GString::rcString(7032));
    });
}

void CExternalEditUndoer::Create(const QVariant& vArgs)
{
    guarded("CExternalEditUndoer", "IAction_Create", [&] { m_docType = vArgs.toInt(); });
}

void CExternalEditUndoer::exe()
{
    guarded("CExternalEditUndoer", "IAction_exe", [&] {
        if (CDispatch* dispatch = m_activeDispatch ? m_activeDispatch() : nullptr)
            dispatch->UndoExternalEdit(m_docType == dtCoverLetter ? dtCoverLetter : dtResume);
    });
}
