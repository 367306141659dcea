#pragma once

#include <QStringList>

#include "shell/UPanelFrame.h"

class QTabWidget;
class UCoverLetterSettings;
class UEmailSettings;
class UGreetingsPreferencesView;
class UPaperSize;
class UResumeSettings;

// The options panel: one settings page per tab (mail server, résumés, cover letters,
// salutations, paper). Every showing rereads the settings and opens on the first tab.
class UTabbedOptionsPanel : public UPanelFrame {
    Q_OBJECT
public:
    explicit UTabbedOptionsPanel(QWidget* parent = nullptr);
    ~UTabbedOptionsPanel() override;

    void Create(const ObjectRef& model, const QString& caption) override;
    void displayThis(const ObjectRef& model);

    qint32 CurrentTab() const;
    void setCurrentTab(qint32 value);
    // Switches the main window to the options panel and selects the tab there.
    static void showTab(qint32 tab);

    // The pages are made when the panel first shows or is first asked for them.
    QTabWidget* Options();
    UGreetingsPreferencesView* AddressingSettings();
    UPaperSize* PaperSizeSettings();
    UResumeSettings* ResumeSettings();
    UCoverLetterSettings* CoverSettings();
    UEmailSettings* EmailSettings();

    static void registerControls();

protected:
    // The salutations and paper tabs only, as the sibling product shows them.
    UTabbedOptionsPanel(const char* className, bool simple, QWidget* parent);
    void afterAttach() override;
    void layoutInner(int width, int height) override;

private:
    void makePages();
    // The page (or the tabs) once the pages are made: read after making them.
    template <class T>
    T* made(T* const& page)
    {
        makePages();
        return page;
    }
    void initGUI();
    void initTab(int index, QWidget* page, int captionId, qint32 colour);
    // Long tab captions go on two lines when the tabs would not fit the width.
    void fitTabCaptions(int width);

    bool m_simple;
    std::weak_ptr<IObject> m_model;
    QTabWidget* m_options;
    bool m_pagesMade = false;
    UEmailSettings* m_emailSettings = nullptr;
    UResumeSettings* m_resumeSettings = nullptr;
    UCoverLetterSettings* m_coverSettings = nullptr;
    UGreetingsPreferencesView* m_addressingSettings = nullptr;
    UPaperSize* m_paperSizeSettings = nullptr;
    QStringList m_captions;
    int m_laidOutWidth = 0; // 0 until the panel is first laid out
};

// The sibling product's options: the salutations and the paper, set up once.
class USimpleTabbedPreferencesPanel : public UTabbedOptionsPanel {
    Q_OBJECT
public:
    explicit USimpleTabbedPreferencesPanel(QWidget* parent = nullptr);
};
