/*
 * Runs a modal chooser that offers a career list and, on request, a personal one, and hands the
 * chosen text back to the caller. The constructor builds the controls; getSkillHeading then sets
 * captions, restores the list last used, runs the window and reads the result. A two-state machine
 * decides which list is visible: 1 is career, 2 is personal. The radio buttons set its state, its
 * AfterStateChange signal calls showList, and showList sets the radio buttons in turn, with
 * m_settingOptions breaking that circle. Both ways of accepting leave their text in m_chosen,
 * which getSkillHeading trims and checks.
 */
#include "wizard/CSkillHeadingsPicker.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/CColor.h"
#include "controls/CHourGlass.h"
#include "controls/GUnits.h"
#include "controls/HyperLabel.h"
#include "core/CStateMachine.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "dialogs/GDialogLook.h"
#include "widgets/common/GradientFrameX.h"
#include "widgets/common/TextPicker.h"
#include "services/CRegistry.h"
#include "services/GApp.h"
#include "services/GError.h"
#include "wizard/CPondrilTextPickerConfigurator.h"
#include "wizard/ITextPickerLoader.h"

#include "wizard/GPageWidgets.h"
#include "services/GOwnerWindow.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr const char* kCSkillHeadingsPickerModule = "CSkillHeadingsPicker";
// Packed with 168 in the lowest byte, 36 in the next and 141 in the third; rgbName turns it into
// the text form that the style sheets need.
constexpr qint32 kSkillHeadingsPickerBorderColour = 168 + 256 * 36 + 65536 * 141;
constexpr int kSkillHeadingsPickerOkCaption = 5005;
constexpr int kSkillHeadingsPickerCancelCaption = 5002;
// The tag of a list that has been filled. showList skips the loader for a list that carries it,
// and getSkillHeading clears it so that a new loader gets its turn.
const QString kLoaded = QStringLiteral("loaded");

// The layout in twips.
using SkillHeadingsPickerBox = GUnits::TwipsRect;
// Each rectangle is left, top, width, height. The options end at 1300 + 980 = 2280, so the lists
// start at 2400 below them; without options the list moves up to 1300 and grows to 5970. Either
// way it ends above the buttons at 7470 (7335 or 7270). Change these values together.
constexpr int kSkillHeadingsPickerWidth = 10620;
constexpr int kSkillHeadingsPickerHeight = 8040;
constexpr SkillHeadingsPickerBox kHeader{120, 120, 10380, 1060};
constexpr SkillHeadingsPickerBox kOptions{120, 1300, 10380, 980};
constexpr SkillHeadingsPickerBox kListsWithOptions{120, 2400, 10380, 4935};
constexpr SkillHeadingsPickerBox kListAlone{120, 1300, 10380, 5970};
constexpr SkillHeadingsPickerBox kAccept{7080, 7470, 1635, 420};
constexpr SkillHeadingsPickerBox kSkillHeadingsPickerCancel{8865, 7470, 1635, 420};

QString rgbName(qint32 rgb)
{
    return CColor::toQColor(rgb).name();
}

} // namespace

CSkillHeadingsPicker::CSkillHeadingsPicker(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    guarded(kCSkillHeadingsPickerModule, "Form_Load", [&] {
        setObjectName(QStringLiteral("CSkillHeadingsPicker"));
        setFixedSize(GUnits::toPixelsX(kSkillHeadingsPickerWidth, this), GUnits::toPixelsY(kSkillHeadingsPickerHeight, this));
        const QFont font = GDialogLook::font(QStringLiteral("Verdana"), 8.25);
        m_background = new GradientFrameX(this);
        m_background->setGeometry(rect());
        connect(m_background, &GradientFrameX::OnError, this,
                [this](const QString& d) { reportControlError("GradientFrameX_OnError", d); });

        m_hblHeader = new HyperLabel(m_background, QStringLiteral("hblHeader"));
        m_hblHeader->setAutoNavigate(false);
        m_hblHeader->setBackColor(0xFFFFFF);
        m_hblHeader->setFont(font);
        m_hblHeader->setBorderStyle(3);
        m_hblHeader->setHorizontalMargin(120);
        m_hblHeader->setVerticalMargin(90);
        GUnits::setGeometryTwips(m_hblHeader, kHeader);

        m_graOptions = new QFrame(m_background);
        m_graOptions->setObjectName(QStringLiteral("GraOptions"));
        GUnits::setGeometryTwips(m_graOptions, kOptions);
        m_lblOptions = new QLabel(m_graOptions);
        m_lblOptions->setObjectName(QStringLiteral("lblOptions"));
        m_lblOptions->setFont(GDialogLook::font(QStringLiteral("Verdana"), 8.25, true));
        GUnits::setGeometryTwips(m_lblOptions, {150, 90, 9900, 300});
        m_optCareer = new QRadioButton(m_graOptions);
        m_optCareer->setObjectName(QStringLiteral("optCareer"));
        m_optCareer->setFont(font);
        GUnits::setGeometryTwips(m_optCareer, {300, 480, 4000, 360});
        m_optPersonal = new QRadioButton(m_graOptions);
        m_optPersonal->setObjectName(QStringLiteral("optPersonal"));
        m_optPersonal->setFont(font);
        GUnits::setGeometryTwips(m_optPersonal, {4500, 480, 4000, 360});
        // The signal also fires for the button being switched off, hence the test of on. Checks
        // made by code run with m_settingOptions set and must not change the state, and there is
        // no state machine before getSkillHeading creates one.
        connect(m_optCareer, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_settingOptions && m_currentSkills)
                m_currentSkills->setState(1);
        });
        connect(m_optPersonal, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_settingOptions && m_currentSkills)
                m_currentSkills->setState(2);
        });

        m_careerSkills = new TextPicker(m_background);
        m_careerSkills->setObjectName(QStringLiteral("CareerSkills"));
        m_personalSkills = new TextPicker(m_background);
        m_personalSkills->setObjectName(QStringLiteral("PersonalSkills"));
        // Both lists share these handlers. A chosen item closes the window with that item alone,
        // while a confirmed selection takes the same path as the OK button and gathers the
        // selections of both lists.
        for (TextPicker* picker : {m_careerSkills, m_personalSkills}) {
            connect(picker, &TextPicker::OnItemClick, this, [this](const QString& item) { m_chosen = item; });
            connect(picker, &TextPicker::OnItemChosen, this, &CSkillHeadingsPicker::itemChosen);
            connect(picker, &TextPicker::OnSelectionConfirmed, this, &CSkillHeadingsPicker::cmdAccept_Click);
        }
        connect(m_careerSkills, &TextPicker::OnError, this,
                [this](const QString& d) { reportControlError("SkillsPicker_OnError", d); });
        connect(m_personalSkills, &TextPicker::OnError, this,
                [this](const QString& d) { reportControlError("PersonalSkills_OnError", d); });

        m_cmdAccept = new QPushButton(m_background);
        m_cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
        m_cmdAccept->setFont(font);
        m_cmdAccept->setDefault(true);
        GUnits::setGeometryTwips(m_cmdAccept, kAccept);
        connect(m_cmdAccept, &QPushButton::clicked, this, &CSkillHeadingsPicker::cmdAccept_Click);
        m_cmdCancel = new QPushButton(m_background);
        m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
        m_cmdCancel->setFont(font);
        GUnits::setGeometryTwips(m_cmdCancel, kSkillHeadingsPickerCancel);
        connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    });
}

CSkillHeadingsPicker::~CSkillHeadingsPicker()
{
    // The lists are child widgets, so they still exist while this body runs. The personal list is
    // stored only if it was offered, because getSkillHeading gives it a state name only then.
    guardedRelease(kCSkillHeadingsPickerModule, "Form_Unload", [&] {
        m_careerSkills->storeState();
        if (m_showPersonal)
            m_personalSkills->storeState();
    });
}

qint32 CSkillHeadingsPicker::getSkillHeading(QString& sSkill, const std::shared_ptr<ITextPickerLoader>& Loader,
                                             const QString& CareerRegistryId, const QString& PersonalRegistryId,
                                             bool ShowPersonalSkills, int FormCaptionId, int ExplanationId,
                                             int CareerSamplesId, int PersonalSamplesId, int FrameCaptionId,
                                             bool AllowMultiselection)
{
    return guarded(kCSkillHeadingsPickerModule, "getSkillHeading", qint32(0), [&] {
        m_loader = Loader;
        // Set before initGUI and the choice of the first list, since both depend on it; the
        // destructor reads it too.
        m_showPersonal = ShowPersonalSkills;
        m_careerSkills->setStateName(GApp::AppName() + CareerRegistryId);
        m_careerSkills->setTag(QString());
        if (m_showPersonal) {
            m_personalSkills->setStateName(GApp::AppName() + PersonalRegistryId);
            m_personalSkills->setTag(QString());
        }
        initGUI(FormCaptionId, ExplanationId, CareerSamplesId, PersonalSamplesId, FrameCaptionId);

        // Needed before readLastSkillsType and saveLastSkillsType, which use it as the name of the
        // registry value. Ids "A" and "B" give "AB".
        m_registryValue = CareerRegistryId + PersonalRegistryId;
        m_currentSkills = std::make_unique<CStateMachine>();
        m_currentSkills->setCount(2);
        m_currentSkills->AfterStateChange.connect([this](qint32 state) { showList(state); });
        m_careerSkills->setAllowMultiSelect(AllowMultiselection);
        m_personalSkills->setAllowMultiSelect(AllowMultiselection);

        // With a career list alone the stored choice is not read, so a remembered 2 cannot bring
        // up a list that was not offered.
        const qint32 last = m_showPersonal ? readLastSkillsType() : 1;
        // A machine that is already in the wanted state has no change to signal, so the list is
        // shown directly. Otherwise setState leads to showList through the connection above.
        // Without this split the first list could stay unfilled.
        if (m_currentSkills->State() == last)
            showList(last);
        else
            m_currentSkills->setState(last);

        const int result = GOwnerWindow::exec(*this);
        // Done before the result is looked at, so the list in view is remembered after a cancel as
        // well.
        saveLastSkillsType();
        if (result != QDialog::Accepted)
            return qint32(2);
        const QString chosen = QXUTIL::TrimEx(m_chosen);
        // Accepting with nothing selected counts as a cancel, and the caller's text stays as it
        // was.
        if (chosen.isEmpty())
            return qint32(2);
        sSkill = chosen;
        return qint32(1);
    });
}

void CSkillHeadingsPicker::initGUI(int FormCaptionId, int ExplanationId, int CareerSamplesId, int PersonalSamplesId,
                                   int FrameCaptionId)
{
    guarded(kCSkillHeadingsPickerModule, "initGUI", [&] {
        m_hblHeader->setBorderColor(kSkillHeadingsPickerBorderColour);
        m_hblHeader->setCaption(GString::rcString(ExplanationId));
        m_graOptions->setVisible(m_showPersonal);
        if (m_showPersonal) {
            m_graOptions->setStyleSheet(QStringLiteral("QFrame#GraOptions { background: white; border: 1px solid %1; }")
                                            .arg(rgbName(kSkillHeadingsPickerBorderColour)));
            m_lblOptions->setStyleSheet(QStringLiteral("color: %1;").arg(rgbName(kSkillHeadingsPickerBorderColour)));
            m_lblOptions->setText(GString::rcString(FrameCaptionId));
            m_optCareer->setText(GString::rcString(CareerSamplesId));
            m_optPersonal->setText(GString::rcString(PersonalSamplesId));
            // A second call still has the state machine of the previous one at this point; the
            // flag keeps this check from switching it. The career button is just a starting value,
            // as showList later sets the buttons to the restored state.
            m_settingOptions = true;
            m_optCareer->setChecked(true);
            m_settingOptions = false;
            // Both lists get the same rectangle because showList makes one of them visible at a
            // time.
            GUnits::setGeometryTwips(m_careerSkills, kListsWithOptions);
            GUnits::setGeometryTwips(m_personalSkills, kListsWithOptions);
        } else {
            GUnits::setGeometryTwips(m_careerSkills, kListAlone);
            GUnits::setGeometryTwips(m_personalSkills, kListAlone);
        }
        m_cmdCancel->setText(GString::rcString(kSkillHeadingsPickerCancelCaption));
        m_cmdAccept->setText(GString::rcString(kSkillHeadingsPickerOkCaption));
        setWindowTitle(GString::rcString(FormCaptionId));
        GPageWidgets::centerOverOwner(this);
    });
}

void CSkillHeadingsPicker::showList(qint32 state)
{
    // Input is blocked while a list fills, so the user cannot switch lists or accept halfway. The
    // inner block ends the hourglass before the window is enabled again, and enabling stands
    // outside the guarded part so that it does not depend on the loading steps finishing.
    setEnabled(false);
    {
        CHourGlass hourglass;
        guarded(kCSkillHeadingsPickerModule, "showList", [&] {
            TextPicker* shown = state == 2 ? m_personalSkills : m_careerSkills;
            m_careerSkills->setVisible(state == 1);
            m_personalSkills->setVisible(state == 2);
            // Each list is filled when it is first shown. With a stored 2, the personal list loads
            // at once and the career list waits until its radio button is clicked.
            if (shown->Tag() != kLoaded) {
                configurePicker(shown);
                shown->beginLoading();
                if (m_loader) {
                    if (state == 2)
                        m_loader->LoadPersonal(*shown);
                    else
                        m_loader->LoadCareer(*shown);
                }
                // Marked after the loader returns: if the loader throws, the tag stays empty and
                // the next showing tries again.
                shown->setTag(kLoaded);
                if (state == 1)
                    shown->afterCareerLoad();
                shown->endLoading();
            }
        });
    }
    setEnabled(true);
    // Brings the buttons in line when the state came from the registry and not from a click. For
    // state 2 after initGUI, checking the personal button clears the career one, as sibling radio
    // buttons exclude each other.
    m_settingOptions = true;
    m_optCareer->setChecked(state == 1);
    m_optPersonal->setChecked(state == 2);
    m_settingOptions = false;
}

void CSkillHeadingsPicker::configurePicker(TextPicker* picker)
{
    guarded(kCSkillHeadingsPickerModule, "configurePicker", [&] {
        std::shared_ptr<ITextPickerConfigurator> configurator;
        // The cast gives null both when the version has no configurator and when it has one of
        // another type; either case ends in the default configurator below.
        if (const auto version = GVersion::Current())
            configurator = std::dynamic_pointer_cast<ITextPickerConfigurator>(version->TextPickerConfigurator());
        if (!configurator)
            configurator = std::make_shared<CPondrilTextPickerConfigurator>();
        configurator->Config(*picker);
    });
}

qint32 CSkillHeadingsPicker::readLastSkillsType() const
{
    return guarded(kCSkillHeadingsPickerModule, "readLastSkillsType", qint32(1), [&] {
        CRegistry registry;
        qint32 last = 1;
        if (registry.OpenKey(GApp::RegistryRootKey()))
            last = registry.ReadLong(m_registryValue);
        registry.CloseKey();
        // Anything but 1 or 2 falls back to the career list, so a stored 7 becomes 1. The result
        // goes straight to setState on a machine of two states.
        return last == 1 || last == 2 ? last : qint32(1);
    });
}

void CSkillHeadingsPicker::saveLastSkillsType() const
{
    guarded(kCSkillHeadingsPickerModule, "saveLastSkillsType", [&] {
        CRegistry registry;
        if (registry.OpenKey(GApp::RegistryRootKey()))
            registry.WriteLong(m_registryValue, m_currentSkills->State());
        registry.CloseKey();
    });
}

void CSkillHeadingsPicker::cmdAccept_Click()
{
    guarded(kCSkillHeadingsPickerModule, "cmdAccept_Click", [&] {
        // Selections in both lists count, even in the one now hidden, with the personal text
        // first: "Sales" and "Planning" give "Sales Planning". The trim removes the blank left
        // over when one side is empty.
        m_chosen = QXUTIL::TrimEx(m_personalSkills->Selection() + QLatin1Char(' ') + m_careerSkills->Selection());
        accept();
    });
}

void CSkillHeadingsPicker::itemChosen(const QString& item)
{
    // Takes the item as it is and ignores other selections, unlike cmdAccept_Click;
    // getSkillHeading does the trimming.
    m_chosen = item;
    accept();
}

// Errors that the controls raise as signals are reported from here, under the name of the
// procedure each connection passes in.
void CSkillHeadingsPicker::reportControlError(const char* procedure, const QString& description)
{
    GError::reportError(0, description, 0, QString::fromLatin1(kCSkillHeadingsPickerModule), QString::fromLatin1(procedure),
                        GApp::copyDebugFiles({}));
}
