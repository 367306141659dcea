// Typing into the profile box of the personal-information wizard (the page with the
// profile and the jobs) holding 1,900 characters, its limit: the time from a key
// press to the box painted again, with every restriction and writing check the page
// puts on the box. The writing checks, which wait for a pause in typing, are
// measured on their own.
#include "model/careerdata/CPersonalInfo.h"
#include "wizard/CMistakeComposite.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CPersonalInfoPageBase.h"
#include "wizard/GPersonalInfoPages.h"
#include "wizard/GReporter.h"
#include "wizard/GSemanticMistakes.h"

#include "CareerLogFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A profile as people write it, with a few slips, an address and a web page, cut at 1,900 characters.
QString profileText(int length)
{
    const QString sentence = QStringLiteral(
        "Técnica comercial con seis años de experiencia en venta al por menor, gestion de equipos pequeños "
        "y atención al cliente; responsable de caja, inventario y escaparates (ana.perez@correo.es, "
        "linkedin.com/in/anaperez). Aumenté las ventas un 12 % en un año y formé a cuatro dependientas. ");
    QString text;
    while (text.size() < length)
        text += sentence;
    return text.left(length);
}

struct ProfilePage {
    CareerLogFixture career;
    std::shared_ptr<CPersonalInfoController> controller = std::make_shared<CPersonalInfoController>();
    std::shared_ptr<CPersonalInfoPageBase> page;
    QWidget* form = nullptr;
    QPlainTextEdit* profile = nullptr;

    ProfilePage()
    {
        controller->Create(career.log.get(), {});
        page = std::dynamic_pointer_cast<CPersonalInfoPageBase>(
            GPersonalInfoPages::make(QStringLiteral("CPersonalInfoPage4")));
        page->Create(controller);
        form = page->Form();
        profile = form->findChild<QPlainTextEdit*>(QStringLiteral("txtProfile"));
        form->resize(640, 480);
        form->show();
        profile->setFocus();
        profile->setPlainText(profileText(1899));
        profile->moveCursor(QTextCursor::End);
        settle();
    }
    ~ProfilePage()
    {
        form->hide();
        page.reset();
        controller.reset();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // One key as the keyboard gives it, then the box painted as the screen would show it.
    void keystroke(int key, const QString& text) const
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(profile, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(profile, &release);
        QApplication::processEvents();
        profile->viewport()->repaint();
    }
};

// A letter typed at the end (1,900 characters) and taken back, in turn.
void BM_ProfileKeystrokeToPaint(benchmark::State& state)
{
    ProfilePage p;
    bool letter = true;
    for (auto _ : state) {
        if (letter)
            p.keystroke(Qt::Key_E, QStringLiteral("e"));
        else
            p.keystroke(Qt::Key_Backspace, QString());
        letter = !letter;
    }
    state.counters["characters"] = double(p.profile->toPlainText().size());
}
BENCHMARK(BM_ProfileKeystrokeToPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Each writing check the box runs once typing pauses, as the page makes them: the
// 1,900 characters checked after one letter changed. Measured one by one, since the
// page stops at the first check that fails and a long profile fails the first.
void BM_ProfileChecksAfterAPause(benchmark::State& state)
{
    const auto make = [](int which) {
        switch (which) {
        case 0: return GSemanticMistakes::makeLongProfile(nullptr, true);
        case 1: return GSemanticMistakes::makeHasPersonalPronouns(nullptr);
        case 2: return GSemanticMistakes::makeHasBulletLikeChars(nullptr, true);
        default: return GSemanticMistakes::makeMisspelling(nullptr, true);
        }
    };
    auto checker = std::make_shared<CMistakeComposite>();
    checker->Create(GReporter::makeNullReporter(), GReporter::makeNullReporter());
    checker->Add(make(int(state.range(0))));
    QString text = profileText(1900);
    int at = 0;
    for (auto _ : state) {
        text[at] = text.at(at) == QLatin1Char('x') ? QLatin1Char('y') : QLatin1Char('x');
        at = (at + 97) % int(text.size());
        if (!checker->IsOk(text))
            checker->Report();
    }
    static const char* const names[] = {"long profile", "personal pronouns", "bullet-like characters", "spelling"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_ProfileChecksAfterAPause)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

// This program starts no child process.
bool benchRunChild(int, char**, int&) { return false; }
