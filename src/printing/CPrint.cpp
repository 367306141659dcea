#include "printing/CPrint.h"

#include "core/CSet.h"
#include "core/CStateMachine.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "printing/EPrintTarget.h"
#include "services/GApp.h"
#include "services/GPrinter.h"
#include "services/GPrintSystem.h"
#include "services/GUrl.h"
#include "wizard/CVNumericTextBox.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const char* const kCPrintModule = "CPrint";
}

CPrint::CPrint(bool dispatchHasLabels, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_dispatchHasLabels(dispatchHasLabels)
{
    setObjectName(QStringLiteral("CPrint"));
    auto* layout = new QVBoxLayout(this);
    m_lblMessage = new QLabel(this);
    // The printer's name comes from the print system: shown as it is.
    m_lblMessage->setTextFormat(Qt::PlainText);
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    QFont bold = m_lblMessage->font();
    bold.setBold(true);
    m_lblMessage->setFont(bold);
    layout->addWidget(m_lblMessage);
    m_optCurrentDoc = new QRadioButton(this);
    m_optCurrentDoc->setObjectName(QStringLiteral("optCurrentDoc"));
    m_optDispatch = new QRadioButton(this);
    m_optDispatch->setObjectName(QStringLiteral("optDispatch"));
    layout->addWidget(m_optCurrentDoc);
    layout->addWidget(m_optDispatch);
    m_fraOptions = new QGroupBox(this);
    m_fraOptions->setObjectName(QStringLiteral("fraOptions"));
    auto* options = new QGridLayout(m_fraOptions);
    m_lblNumCopies = new QLabel(m_fraOptions);
    m_txtNumCopies = new QLineEdit(m_fraOptions);
    m_txtNumCopies->setObjectName(QStringLiteral("txtNumCopies"));
    m_txtNumCopies->setFixedWidth(60);
    m_updUp = new QToolButton(m_fraOptions);
    m_updUp->setArrowType(Qt::UpArrow);
    m_updDown = new QToolButton(m_fraOptions);
    m_updDown->setArrowType(Qt::DownArrow);
    auto* copies = new QHBoxLayout();
    copies->addWidget(m_lblNumCopies);
    copies->addWidget(m_txtNumCopies);
    copies->addWidget(m_updUp);
    copies->addWidget(m_updDown);
    copies->addStretch(1);
    options->addLayout(copies, 0, 0);
    m_chkResumes = new QCheckBox(m_fraOptions);
    m_chkCoverLetters = new QCheckBox(m_fraOptions);
    m_chkLabels = new QCheckBox(m_fraOptions);
    options->addWidget(m_chkResumes, 1, 0);
    options->addWidget(m_chkCoverLetters, 2, 0);
    options->addWidget(m_chkLabels, 3, 0);
    layout->addWidget(m_fraOptions);
    m_cmdOK = new QPushButton(this);
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(this);
    m_cmdHelp = new QPushButton(this);
    m_cmdHelp->setVisible(false);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    buttons->addWidget(m_cmdHelp);
    layout->addLayout(buttons);
    m_numCopies = new CVNumericTextBox();
    m_numCopies->setParent(this);

    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        m_confirmed = true;
        accept();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdHelp, &QPushButton::clicked, this, [this] {
        guarded(kCPrintModule, "cmdHelp_Click", [&] {
            GUrl::RunUrl(QUrl::fromLocalFile(QDir(GApp::AbsoluteHelpPath()).filePath(QStringLiteral("CPrint.html")))
                             .toString(),
                         this);
        });
    });
    connect(m_optCurrentDoc, &QRadioButton::clicked, this, [this] { m_rStateMachine->setState(1); });
    connect(m_optDispatch, &QRadioButton::clicked, this, [this] { m_rStateMachine->setState(2); });
    for (QCheckBox* box : {m_chkResumes, m_chkCoverLetters, m_chkLabels})
        connect(box, &QCheckBox::clicked, this, [this, box] { checkBoxClicked(box); });
    const auto step = [this](int by) {
        m_numCopies->setValue(m_numCopies->Value() + float(by));
    };
    connect(m_updUp, &QToolButton::clicked, this, [step] { step(1); });
    connect(m_updDown, &QToolButton::clicked, this, [step] { step(-1); });
}

CPrint::~CPrint() = default;

qint32 CPrint::State() const { return m_rStateMachine ? m_rStateMachine->State() : 0; }

void CPrint::enableCopies(bool on)
{
    m_lblNumCopies->setEnabled(on);
    m_txtNumCopies->setEnabled(on);
    m_updUp->setEnabled(on);
    m_updDown->setEnabled(on);
}

void CPrint::enableBoxes(bool on)
{
    m_chkResumes->setEnabled(on);
    m_chkCoverLetters->setEnabled(on);
    m_chkLabels->setEnabled(on);
}

void CPrint::m_rStateMachine_SetState(qint32 state)
{
    guarded(kCPrintModule, "m_rStateMachine_SetState", [&] {
        switch (state) {
        case 1:
            enableCopies(true);
            enableBoxes(false);
            break;
        case 2:
            if (!m_hasValidDispatch)
                break;
            enableCopies(false);
            enableBoxes(true);
            m_chkLabels->setChecked(m_dispatchHasLabels);
            m_chkResumes->setChecked(true);
            m_chkCoverLetters->setChecked(true);
            break;
        case 3:
            if (!m_hasValidDispatch)
                break;
            enableCopies(false);
            enableBoxes(true);
            break;
        default:
            break;
        }
    });
}

void CPrint::checkBoxClicked(QCheckBox* box)
{
    guarded(kCPrintModule, "chk_Click", [&] {
        // One of the three stays ticked.
        if (!m_chkResumes->isChecked() && !m_chkCoverLetters->isChecked() && !m_chkLabels->isChecked())
            box->setChecked(true);
        m_rStateMachine->setState(3);
    });
}

void CPrint::initGUI()
{
    const QString device = GPrintSystem::current().defaultPrinterName();
    if (m_dispatchHasLabels)
        m_chkLabels->setVisible(true);
    else
        m_chkLabels->setChecked(false);
    setWindowTitle(GString::rcString(6304) + QStringLiteral("  <") + device + QLatin1Char('>'));
    m_lblMessage->setText(QLatin1Char(' ') + GString::rcString(8210) + QLatin1Char(' ') + device);
    m_fraOptions->setTitle(GString::rcString(8212));
    m_lblNumCopies->setText(GString::rcString(8211) + QLatin1Char(' '));
    m_optCurrentDoc->setText(GString::rcString(8213));
    m_optDispatch->setText(GString::rcString(8214));
    m_chkLabels->setText(GString::rcString(8217));
    m_chkResumes->setText(GString::rcString(8215));
    m_chkCoverLetters->setText(GString::rcString(8216));
    m_cmdOK->setText(GString::rcString(5005));
    m_cmdCancel->setText(GString::rcString(5002));
    m_cmdHelp->setText(GString::rcString(5001));
    m_optDispatch->setEnabled(m_hasValidDispatch);
    m_optCurrentDoc->setEnabled(m_canPrintCurrentDoc);
}

void CPrint::initDFA()
{
    m_rStateMachine = std::make_unique<CStateMachine>();
    m_rStateMachine->SetState.connect([this](qint32 state) { m_rStateMachine_SetState(state); });
    m_rStateMachine->setCount(3);
    // Setting the count enters state 1 without an event when it was already 1.
    if (m_rStateMachine->State() == 1)
        m_rStateMachine_SetState(1);
}

void CPrint::initVisualClasses()
{
    m_txtNumCopies->setText(QStringLiteral("1"));
    m_numCopies->Create(m_txtNumCopies, 1000, 1);
}

std::shared_ptr<CSet> CPrint::getTargets() const
{
    auto targets = std::make_shared<CSet>();
    if (m_optCurrentDoc->isChecked()) {
        targets->Add(int(ptCurrentDocument));
        return targets;
    }
    if (m_chkResumes->isChecked())
        targets->Add(int(ptResumes));
    if (m_chkCoverLetters->isChecked())
        targets->Add(int(ptCoverLetters));
    if (m_chkLabels->isChecked())
        targets->Add(int(ptMailingLabels));
    return targets;
}

qint32 CPrint::getPrintingTargets(std::shared_ptr<CSet>& rTargets, qint32& lNumCopies, bool HasValidDispatch,
                                  bool CanPrintCurrentDoc)
{
    try {
        if (GPrintSystem::current().defaultPrinterName().isEmpty()) {
            GPrinter::reportPrinterError(QString());
            return 0;
        }
        m_hasValidDispatch = HasValidDispatch;
        m_canPrintCurrentDoc = CanPrintCurrentDoc;
        initGUI();
        initDFA();
        initVisualClasses();
        // Choosing an option is a click on it.
        if (CanPrintCurrentDoc) {
            m_optCurrentDoc->setChecked(true);
            m_rStateMachine->setState(1);
        } else if (HasValidDispatch) {
            m_optDispatch->setChecked(true);
            m_rStateMachine->setState(2);
        }
        m_confirmed = false;
        exec();
        if (!m_confirmed)
            return 2;
        rTargets = getTargets();
        lNumCopies = qint32(m_numCopies->Value());
        return 1;
    } catch (...) {
        ErrorGuard::reportCurrentException(kCPrintModule, "getPrintingTargets");
        GPrinter::reportPrinterError(QString());
        return 0;
    }
}
