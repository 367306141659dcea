// What a person of a Spanish edition can click never opens a page of the maker's
// web site, which does not exist here: not on the edition's pages, not in the
// rich labels, not from a command.
#include "SpanishMainWindow.h"

#include "core/CMap.h"
#include "core/GString.h"
#include "editions/GEditions.h"
#include "shell/CUrlRunner.h"
#include "widgets/commandbars/TaskPanel.h"
#include "wizard/CBrowserHelpLoader.h"
#include "shell/UTaskBarPresenter.h"

#include "shell/UBrowserPanel.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "widgets/html/HtmlView.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const char* const kSpanishEditions[] = {"ES", "ES-ST", "PelmarES", "DravonetES", "TolvanterESLite"};

// The commands that only the United States editions place under "Más Información".
const qint32 kUnitedStatesLinks[] = {8429, 8418, 8962, 8963, 8964, 8428};

bool opensTheMakersSite(const QString& target)
{
    const QString address = target.trimmed().toLower();
    return (address.startsWith(QLatin1String("http:")) || address.startsWith(QLatin1String("https:"))
            || address.startsWith(QLatin1String("www.")))
        && address.contains(QLatin1String("pondril.example"));
}

// The targets of a page's links ("href") and of a rich label's ("[url=...]").
QStringList linkTargets(const QString& text)
{
    static const QRegularExpression link(
        QStringLiteral("href\\s*=\\s*[\"']?([^\"'\\s>]+)|\\[url=([^\\]]+)\\]"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList targets;
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        targets << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    return targets;
}

} // namespace

TEST(SpanishLinks, NoPageOrRichLabelLinksToTheMakersSite)
{
    TempRegistry registry;
    QMap<QString, QString> pages;
    for (const char* id : kSpanishEditions) {
        const auto edition = GEditions::dispatchVersion(QString::fromLatin1(id));
        ASSERT_TRUE(edition) << id;
        const QString name = QString::fromLatin1(id);
        pages.insert(name + QStringLiteral(" start page"), edition->StartHereHtml());
        pages.insert(name + QStringLiteral(" career-log page"), edition->CareerLogHtml());
        pages.insert(name + QStringLiteral(" create-résumés page"), edition->CreateResumesHtml());
    }
    pages.insert(QStringLiteral("help page"), CBrowserHelpLoader::helpPage(QString(), QString()));
    for (int id : {366, 383})
        pages.insert(QStringLiteral("HTML %1").arg(id), GString::rcFile(id, QStringLiteral("HTML")));
    for (int id = 770; id <= 810; ++id)
        if (!GString::resourcePath(id, QStringLiteral("HYPERLABEL_CAPTIONS")).isEmpty())
            pages.insert(QStringLiteral("caption %1").arg(id), GString::rcFile(id, QStringLiteral("HYPERLABEL_CAPTIONS")));
    ASSERT_GT(pages.size(), 20);
    int links = 0;
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        EXPECT_FALSE(it.value().isEmpty()) << it.key().toStdString();
        for (const QString& target : linkTargets(it.value())) {
            ++links;
            EXPECT_FALSE(opensTheMakersSite(target)) << it.key().toStdString() << ": " << target.toStdString();
        }
    }
    EXPECT_GT(links, 20); // the scan sees the pages' own links
}

TEST(SpanishLinks, NoCommandOpensTheMakersSite)
{
    for (const char* id : kSpanishEditions) {
        TempRegistry registry;
        const auto edition = GEditions::dispatchVersion(QString::fromLatin1(id));
        ASSERT_TRUE(edition) << id;
        const auto actions = edition->Actions();
        ASSERT_TRUE(actions) << id;
        for (const QVariant& key : actions->Keys().toList()) {
            const qint32 command = key.toInt();
            if (std::find(std::begin(kUnitedStatesLinks), std::end(kUnitedStatesLinks), command)
                != std::end(kUnitedStatesLinks))
                continue;
            if (const auto runner = GVariant::toObject<CUrlRunner>(actions->Item(key)))
                EXPECT_FALSE(opensTheMakersSite(runner->Url())) << id << " " << command << ": "
                                                                 << runner->Url().toStdString();
        }
    }
}

// "Más Información" keeps its item, which shows the program's own help; no item of
// the task panel is one of the United States editions' links.
// "Información sobre currículos" shows the page about résumés, "Ayuda" the help page.
TEST(SpanishLinks, TheTaskPanelsMoreInformationShowsThePageAboutResumes)
{
    SpanishMainWindow w;
    TaskPanel* tasks = w.presenter->TaskPanel()->tasks();
    for (TaskPanelGroup* group : tasks->groups())
        for (TaskPanelItem* item : group->items())
            EXPECT_EQ(std::find(std::begin(kUnitedStatesLinks), std::end(kUnitedStatesLinks), item->id()),
                      std::end(kUnitedStatesLinks))
                << item->id();
    TaskPanelItem* more = nullptr;
    for (TaskPanelGroup* group : tasks->groups())
        if (group->id() == 8405)
            more = group->findItem(8427);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->caption(), QStringLiteral("Información sobre currículos"));
    const auto shownText = [&] {
        auto* panel = dynamic_cast<UBrowserPanel*>(w.presenter->PanelsPresenter()->Panels()->Active().get());
        return panel ? panel->browser()->plainText() : QString();
    };
    w.presenter->setState(6);
    emit tasks->itemClick(more);
    EXPECT_EQ(w.presenter->State(), 29);
    const QString resumes = shownText();
    EXPECT_TRUE(resumes.contains(QStringLiteral("Qué incluir en el currículo"))) << resumes.toStdString();
    EXPECT_TRUE(resumes.contains(QStringLiteral("Qué incluir si cambias de sector"))) << resumes.toStdString();
    // Read on its own, the page speaks of no boxes to tick nor of "this" résumé.
    for (const char* wizardWords : {"Marca ", "este currículo", "este puesto"})
        EXPECT_FALSE(resumes.contains(QString::fromUtf8(wizardWords))) << wizardWords;
    EXPECT_FALSE(resumes.contains(QStringLiteral("Primeros pasos"))) << resumes.toStdString();

    TaskPanelItem* help = nullptr;
    for (TaskPanelGroup* group : tasks->groups())
        if (TaskPanelItem* item = group->findItem(8411))
            help = item;
    ASSERT_NE(help, nullptr);
    emit tasks->itemClick(help);
    EXPECT_EQ(w.presenter->State(), 7);
    EXPECT_TRUE(shownText().contains(QStringLiteral("Primeros pasos"))) << shownText().toStdString();
}
