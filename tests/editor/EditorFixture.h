#pragma once

#include "OwnDataFolder.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include "model/careerdata/GVersion.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "dispatch/CNewDispatchData.h"
#include "editor/EditorTab.h"
#include "editor/GEditorHost.h"
#include "editor/IEditorPanel.h"
#include "wordproc/CTextConverter.h"
#include "wordproc/TxTextControl.h"
#include "shell/CBaseVersion.h"
#include "shell/UEditorPanel.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

// An edition whose editor switches a test sets.
class SwitchedVersion : public CBaseVersion {
public:
    bool word = true, pdf = true, rtf = true, html = true, ascii = true, email = true;
    bool fullScreen = true, externalEditor = true, coverLetterTab = true;
    bool CanSaveAsWord() override { return word; }
    bool CanSaveAsPDF() override { return pdf; }
    bool CanSaveAsRTF() override { return rtf; }
    bool CanSaveAsHtml() override { return html; }
    bool CanSaveAsAscii() override { return ascii; }
    bool CanSendEmail() override { return email; }
    bool HasFullScreenMode() override { return fullScreen; }
    bool CanCallExternalWordProcessor() override { return externalEditor; }
    bool ShowCoverLetterTab() override { return coverLetterTab; }
};

// A panel in front of one word-processor control, for the rules that ask the editor panel.
class FakeEditorPanel : public IEditorPanel {
public:
    bool shown = true;
    TxTextControl* txText = nullptr;
    bool isShown() override { return shown; }
    EditorTab* Editor() override { return nullptr; }
    TxTextControl* ActiveTxText() override { return txText; }
};

// Writes a dispatch folder with its two documents.
inline void writeDispatch(const QString& name, const QString& resumeRtf, const QString& coverRtf,
                          EDispatchType type = dtDirectSolicitation)
{
    CDispatch writer;
    writer.Create(0, nullptr, nullptr, nullptr);
    CNewDispatchData d;
    d.Name = name;
    d.DispatchType = type;
    d.LabelId = 3;
    d.Resume = resumeRtf;
    d.Cover = coverRtf;
    d.CompanyName = QStringLiteral("Acme");
    writer.onNewDispatchFinished(d);
    writer.CloseDispatch();
}

// A data folder and registry of the test's own, a dispatches model, and the
// dispatches a test opens in it.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::modalRequests().clear();
        UEditorPanel::installEditorHost();
        model = std::make_shared<CDispatchesModel>();
        model->Create(0, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        model.reset();
        // Back to the main window's answers.
        UEditorPanel::installEditorHost();
    }

    // Writes a dispatch folder with the two documents and opens it in the model.
    void openDispatch(const QString& name, const QString& resumeRtf, const QString& coverRtf)
    {
        writeDispatch(name, resumeRtf, coverRtf);
        model->setActive(name);
    }

    static QString rtf(const QString& text) { return QStringLiteral("{\\rtf1\\ansi ") + text + QStringLiteral("}"); }

    // The visible text of an RTF document.
    static QString plain(const QString& rtfText)
    {
        CTextConverter converter;
        converter.setAsRtf(rtfText);
        return converter.AsAnsi().trimmed();
    }

    TempRegistry registry;
    OwnDataFolder data;
    std::shared_ptr<CDispatchesModel> model;
};
