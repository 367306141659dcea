#include "dispatch/CDispatchPrinter.h"

#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/INewDispatchController.h"
#include "printing/CPrintInfo.h"
#include "printing/CPrintOutput.h"
#include "printing/EPrintTarget.h"
#include "services/GPlainBox.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The files a print to PDF wrote, named with their folder: the name chosen in
// the dialog is only the start of theirs.
void tellFilesWritten(const CPrintOutput& output)
{
    QStringList names;
    QString folder;
    for (const QString& file : output.files()) {
        const QFileInfo info(file);
        if (!info.exists() || info.size() == 0)
            continue;
        names << QStringLiteral("• ") + info.fileName();
        folder = QDir::toNativeSeparators(info.absolutePath());
    }
    if (names.isEmpty())
        return;
    GPlainBox::show(QStringLiteral("CDispatchPrinter.FilesWritten"), GPlainBox::Icon::Information,
                    GString::rcString(48227), GString::rcString(48228).arg(folder, names.join(QLatin1Char('\n'))));
}

} // namespace

CDispatchPrinter::CDispatchPrinter(std::function<CDispatch*()> activeDispatch, EditorTexts editorTexts)
    : m_activeDispatch(std::move(activeDispatch)), m_editorTexts(std::move(editorTexts))
{
}

void CDispatchPrinter::Create(const QVariant&) {}

void CDispatchPrinter::exe()
{
    guarded("CDispatchPrinter", "PrintDispatch", [&] {
        CDispatch* dispatch = m_activeDispatch ? m_activeDispatch() : nullptr;
        if (!dispatch)
            return;
        QWidget* main = GNewDispatchWizard::mainWindow();
        CPrintInfo dialog(dispatch->DispatchType(), dispatch->Name(), main);
        if (!dialog.getPrintingInfo())
            return;
        // The copies are of the documents; labels alone are printed once.
        const auto asked = dialog.Targets();
        const bool labelsOnly = asked->Count() == 1 && asked->Exists(ptMailingLabels);
        const qint32 copies = labelsOnly ? 1 : dialog.Copies();
        const auto output = dialog.Output();
        const auto [resume, cover] = m_editorTexts ? m_editorTexts() : std::pair<QString, QString>();
        const CDispatch::EditedDocuments shown(dispatch, resume, cover);
        for (qint32 copy = 1; copy <= copies; ++copy) {
            if (output)
                output->setCopy(copy, copies);
            dispatch->PrintDispatch(*dialog.Targets(), output);
            // The user's cancel stops the whole command, not only the copy under way.
            if (dispatch->PrintingCancelled())
                break;
        }
        if (output && output->isPdf())
            tellFilesWritten(*output);
    });
}
