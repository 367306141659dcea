/*
 * Edits three greeting templates, generic, male and female, and keeps the user's versions in the
 * registry. Templates are stored with fixed placeholders and shown with words from the resources,
 * so text is translated on its way into the boxes and back on its way out. The constructor ends in
 * initGUI, which shows the edition's defaults; loadLocaleDefaults then switches to the user's
 * templates if those are in force. Typing raises m_edited, and the text is saved by the save
 * button or when the focus leaves the view. The other button puts the defaults back in force.
 */
#include "shell/UGreetingsPreferencesView.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IGreeting.h"
#include "model/careerdata/IVersion.h"
#include "controls/CColor.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "services/CRegistry.h"
#include "services/GApp.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A row caption that does not follow links by itself; the parent owns it.
HyperLabel* smallLabel(QWidget* parent)
{
    auto* label = new HyperLabel(parent);
    label->setAutoNavigate(false);
    label->setFont(QFont(QStringLiteral("Verdana"), 9));
    return label;
}

// The templates are typed in the program's own font, like every other box.
QLineEdit* templateBox(QWidget* parent)
{
    return new QLineEdit(parent);
}

} // namespace

UGreetingsPreferencesView::UGreetingsPreferencesView(QWidget* parent) : QWidget(parent)
{
    // Created first, so it lies at the bottom of the stack; it covers the area in which the other
    // controls stand.
    m_hblGreetings = new HyperLabel(this, QStringLiteral("hblGreetings"));
    m_hblGreetings->setAutoNavigate(false);
    m_hblGeneric = smallLabel(this);
    m_hblMale = smallLabel(this);
    m_hblFemale = smallLabel(this);
    m_txtGeneric = templateBox(this);
    m_txtMale = templateBox(this);
    m_txtFemale = templateBox(this);
    // Made in the order the row reads: "Usar lo recomendado" stands left of "Guardar".
    m_cmdDefault = new QPushButton(this);
    m_cmdSave = new QPushButton(this);
    // textEdited is sent for the user's typing but not for setText, so filling the boxes from code
    // leaves m_edited alone. With textChanged, merely showing the defaults would count as an edit.
    for (QLineEdit* box : {m_txtGeneric, m_txtMale, m_txtFemale})
        connect(box, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(m_cmdSave, &QPushButton::clicked, this, [this] { saveUserDefinedTemplates(); });
    connect(m_cmdDefault, &QPushButton::clicked, this, [this] { eraseUserDefinedTemplates(); });
    // Qt reports a lost focus to the child that had it, not to this view, so the view watches
    // focus changes in the whole application to notice when the user leaves it.
    connect(qApp, &QApplication::focusChanged, this, &UGreetingsPreferencesView::onFocusChanged);
    // Comes last because it writes to every control made above.
    initGUI();
}

UGreetingsPreferencesView::~UGreetingsPreferencesView()
{
    // The child boxes are destroyed after this body, and one of them may hold the focus. Cutting
    // the signal now keeps onFocusChanged from running on a view that is half gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void UGreetingsPreferencesView::initGUI()
{
    guarded("UGreetingsPreferencesView", "initGUI", [&] {
        m_hblGreetings->setBorderStyle(3);
        m_hblGreetings->setHorizontalMargin(160);
        m_hblGreetings->setVerticalMargin(160);
        m_hblGreetings->setHeader(true);
        m_hblGreetings->setHeaderFont(QFont(QStringLiteral("SF Grandezza"), 10, QFont::Bold));
        m_hblGreetings->setFont(QFont(QStringLiteral("Verdana"), 9));
        setColor(CColor::getColor(QStringLiteral("#ffffff")));
        setBorderColor(CColor::getColor(CColor::namedColorHtml(12)));
        // The four words must be set before the explanation and the templates below, which both
        // use them.
        m_storedName = QStringLiteral("{name}");
        m_storedSurname = QStringLiteral("{surname}");
        m_shownName = GString::rcString(8282);
        m_shownSurname = GString::rcString(8283);
        // The explanation names the same words that the boxes show, so the user sees what to type
        // for each placeholder.
        setExplanation(GString::rcFile(790, QStringLiteral("HYPERLABEL_CAPTIONS"))
                           .replace(QStringLiteral("%1"), m_shownName)
                           .replace(QStringLiteral("%2"), m_shownSurname));
        setTitle(GString::rcString(8287));
        setGenericCaption(GString::rcString(8284));
        setMaleCaption(GString::rcString(8285));
        setFemaleCaption(GString::rcString(8286));
        m_cmdSave->setText(GString::rcString(8288));
        setDefaultSettingsCaption(GString::rcString(8194));
        // Starts with the defaults, even if the user has templates of their own; those appear once
        // loadLocaleDefaults is called.
        showEditionTemplates(false);
    });
}

// The texts and colours are kept in the controls themselves, not in fields of the view, so a
// getter reads back what the control holds.
QString UGreetingsPreferencesView::Explanation() const { return m_hblGreetings->Caption(); }
void UGreetingsPreferencesView::setExplanation(const QString& value) { m_hblGreetings->setCaption(value); }
QString UGreetingsPreferencesView::Title() const { return m_hblGreetings->HeaderCaption(); }
void UGreetingsPreferencesView::setTitle(const QString& value) { m_hblGreetings->setHeaderCaption(value); }
qint32 UGreetingsPreferencesView::Color() const { return m_hblGreetings->BackColor(); }

// Sets all four labels together, because the row captions lie on top of the explanation and would
// stand out in another colour. Color reads just the explanation's.
void UGreetingsPreferencesView::setColor(qint32 value)
{
    for (HyperLabel* label : {m_hblGreetings, m_hblGeneric, m_hblMale, m_hblFemale})
        label->setBackColor(value);
}

qint32 UGreetingsPreferencesView::BorderColor() const { return m_hblGreetings->BorderColor(); }
void UGreetingsPreferencesView::setBorderColor(qint32 value) { m_hblGreetings->setBorderColor(value); }
QString UGreetingsPreferencesView::GenericCaption() const { return m_hblGeneric->Caption(); }
void UGreetingsPreferencesView::setGenericCaption(const QString& value) { m_hblGeneric->setCaption(value); }
QString UGreetingsPreferencesView::MaleCaption() const { return m_hblMale->Caption(); }
void UGreetingsPreferencesView::setMaleCaption(const QString& value) { m_hblMale->setCaption(value); }
QString UGreetingsPreferencesView::FemaleCaption() const { return m_hblFemale->Caption(); }
void UGreetingsPreferencesView::setFemaleCaption(const QString& value) { m_hblFemale->setCaption(value); }
QString UGreetingsPreferencesView::DefaultSettingsCaption() const { return m_cmdDefault->text(); }
void UGreetingsPreferencesView::setDefaultSettingsCaption(const QString& value) { m_cmdDefault->setText(value); }

// Turns stored text into shown text. If the shown word for the first name were NAME, "Dear
// {name}," would appear as "Dear NAME,". A failure gives an empty string.
QString UGreetingsPreferencesView::localizeMetaStrings(const QString& sTemplate) const
{
    return guarded("UGreetingsPreferencesView", "localizeMetaStrings", QString(), [&] {
        return QXUTIL::ReplaceString(QXUTIL::ReplaceString(sTemplate, m_storedName, m_shownName), m_storedSurname,
                                     m_shownSurname);
    });
}

// The reverse of localizeMetaStrings, so "Dear NAME," goes back to "Dear {name},". A shown word
// the user has misspelt finds no match and is stored as ordinary text.
QString UGreetingsPreferencesView::unlocalizeMetaStrings(const QString& sText) const
{
    return guarded("UGreetingsPreferencesView", "unlocalizeMetaStrings", QString(), [&] {
        return QXUTIL::ReplaceString(QXUTIL::ReplaceString(sText, m_shownName, m_storedName), m_shownSurname,
                                     m_storedSurname);
    });
}

void UGreetingsPreferencesView::showTemplates(const QString& generic, const QString& male, const QString& female)
{
    // Filling the boxes ourselves is no edit of the user's.
    m_txtGeneric->setText(localizeMetaStrings(generic));
    m_txtMale->setText(localizeMetaStrings(male));
    m_txtFemale->setText(localizeMetaStrings(female));
}

// Gives either three templates, in the order generic, male, female, or an empty list when there is
// no current edition or it has no greeting. Callers test the size before they index.
QStringList UGreetingsPreferencesView::editionTemplates(bool userDefined)
{
    const auto version = GVersion::Current();
    const auto greeting = version ? version->Greeting() : nullptr;
    if (!greeting)
        return {};
    if (userDefined)
        return {greeting->UserDefinedGenericTemplate(), greeting->UserDefinedMaleTemplate(),
                greeting->UserDefinedFemaleTemplate()};
    return {greeting->DefaultGenericTemplate(), greeting->DefaultMaleTemplate(), greeting->DefaultFemaleTemplate()};
}

// Without an edition or a greeting the answer is false, which sends loadLocaleDefaults to the
// defaults.
bool UGreetingsPreferencesView::userTemplatesInForce()
{
    const auto version = GVersion::Current();
    const auto greeting = version ? version->Greeting() : nullptr;
    return greeting && greeting->HasUserDefinedTemplates();
}

// The same exchange as localizeMetaStrings, but with the words fetched directly, so it does not
// depend on the fields initGUI fills.
QString UGreetingsPreferencesView::shownTemplate(const QString& sTemplate)
{
    return QXUTIL::ReplaceString(QXUTIL::ReplaceString(sTemplate, QStringLiteral("{name}"), GString::rcString(8282)),
                                 QStringLiteral("{surname}"), GString::rcString(8283));
}

// The flag selects the set and also the name under which an error is reported. An empty list
// leaves the boxes as they are.
void UGreetingsPreferencesView::showEditionTemplates(bool userDefined)
{
    guarded("UGreetingsPreferencesView", userDefined ? "getUserDefinedTemplates" : "getDefaultTemplates", [&] {
        const QStringList templates = editionTemplates(userDefined);
        if (templates.size() == 3)
            showTemplates(templates[0], templates[1], templates[2]);
    });
}

// Despite its name it shows the user's own templates when they are in force, and the defaults
// otherwise.
void UGreetingsPreferencesView::loadLocaleDefaults()
{
    guarded("UGreetingsPreferencesView", "loadLocaleDefaults", [&] { showEditionTemplates(userTemplatesInForce()); });
}

// Writes all three templates even if one box was edited, since a single flag puts the whole set in
// force. If the key cannot be opened nothing is written and m_edited stays set.
void UGreetingsPreferencesView::saveUserDefinedTemplates()
{
    guarded("UGreetingsPreferencesView", "saveUserDefinedTemplates", [&] {
        CRegistry registry;
        if (!registry.OpenKey(GApp::RegistryRootKey()))
            return;
        registry.WriteBool(QStringLiteral("HasUserDefinedTemplates"), true);
        // Placeholders go to the registry in their stored form, so the saved text does not depend
        // on the words shown on screen.
        registry.WriteString(QStringLiteral("GenericTemplate"), unlocalizeMetaStrings(QXUTIL::TrimEx(m_txtGeneric->text())));
        registry.WriteString(QStringLiteral("MaleTemplate"), unlocalizeMetaStrings(QXUTIL::TrimEx(m_txtMale->text())));
        registry.WriteString(QStringLiteral("FemaleTemplate"), unlocalizeMetaStrings(QXUTIL::TrimEx(m_txtFemale->text())));
        m_edited = false;
    });
}

// Lowers the flag and leaves the saved strings in the registry. The boxes go back to the defaults
// even if the key does not open.
void UGreetingsPreferencesView::eraseUserDefinedTemplates()
{
    guarded("UGreetingsPreferencesView", "eraseUserDefinedTemplates", [&] {
        CRegistry registry;
        if (registry.OpenKey(GApp::RegistryRootKey()))
            registry.WriteBool(QStringLiteral("HasUserDefinedTemplates"), false);
        showEditionTemplates(false);
        // Typing that was not saved is dropped here. Left set, the flag would make the next loss
        // of focus save the defaults as the user's own templates.
        m_edited = false;
    });
}

// Acts only when the focus goes from inside the view to outside. From a box to a button both tests
// are true and nothing happens; from a box to another panel, or to no widget at all when the
// application loses the focus, the edit is saved.
void UGreetingsPreferencesView::onFocusChanged(QWidget* old, QWidget* now)
{
    guarded("UGreetingsPreferencesView", "UserControl_ExitFocus", [&] {
        const bool wasInside = old && (old == this || isAncestorOf(old));
        const bool isInside = now && (now == this || isAncestorOf(now));
        if (!wasInside || isInside)
            return;
        // Without this test, just passing through the view would store the defaults as user
        // templates.
        if (m_edited)
            saveUserDefinedTemplates();
        m_edited = false;
    });
}

void UGreetingsPreferencesView::resizeEvent(QResizeEvent*) { layoutControls(); }

void UGreetingsPreferencesView::layoutControls()
{
    // The explanation covers the whole view; the three rows and the buttons sit under its text.
    const int margin = 16;
    m_hblGreetings->setGeometry(margin, margin, std::max(0, width() - 2 * margin), std::max(0, height() - 2 * margin));
    const int line = fontMetrics().height();
    const int left = margin + 24;
    const int captionWidth = 90;
    // The rows start at 230 or 13 text lines down, whichever is lower on the screen: a line of 16
    // gives 208, so 230 holds; a line of 20 gives 260. A larger font thus leaves the explanation
    // more room.
    int top = std::max(230, line * 13);
    // The box takes the remaining width between 160 and 420. A view 600 wide leaves 430 and gets
    // 420, one of 400 gets 230, and one of 300 leaves 130 but still gets 160.
    const int boxWidth = std::min(420, std::max(160, width() - left * 2 - captionWidth));
    for (auto [label, box] : {std::pair{m_hblGeneric, m_txtGeneric}, std::pair{m_hblMale, m_txtMale},
                              std::pair{m_hblFemale, m_txtFemale}}) {
        const int boxHeight = box->sizeHint().height();
        label->setGeometry(left, top, captionWidth, boxHeight);
        box->setGeometry(left + captionWidth, top, boxWidth, boxHeight);
        // Keeps the row above the explanation, which covers the same area and would otherwise hide
        // it.
        label->raise();
        box->raise();
        top += boxHeight + 10;
    }
    top += 6;
    const int buttonHeight = m_cmdSave->sizeHint().height();
    const int defaultWidth = m_cmdDefault->sizeHint().width() + 16;
    const int saveWidth = std::max(100, m_cmdSave->sizeHint().width() + 16);
    // The buttons are placed from the right edge of the boxes leftwards. In a view 600 wide that
    // edge is 550, so a save button of 100 starts at 450 and the other one ends at 440.
    const int right = left + captionWidth + boxWidth;
    m_cmdSave->setGeometry(right - saveWidth, top, saveWidth, buttonHeight);
    m_cmdDefault->setGeometry(right - saveWidth - 10 - defaultWidth, top, defaultWidth, buttonHeight);
    m_cmdSave->raise();
    m_cmdDefault->raise();
}
