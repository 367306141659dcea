/*
 * Drives a text processor, a merger and a dumper over real text controls and checks what ends up
 * in the document. A processor holds field objects for the fields of its control, so most tests
 * change one side and read the other. Documents with fields are prepared in a separate control,
 * marked with makeField and carried over as saved text, and the field ids noted there are expected
 * to hold after loading. Each test builds its own control, so nothing passes from one to the next.
 */
#include "TestSupport.h"
#include "core/CMap.h"
#include "editor/CAnchorTextLink.h"
#include "editor/CTextDumper.h"
#include "editor/CTextField.h"
#include "editor/CTextMerger.h"
#include "editor/CTextProcessor.h"
#include "editor/CUrlTextLink.h"
#include "editor/GTextLink.h"
#include "model/wordproc/ETextFormat.h"
#include "wordproc/TxTextControl.h"
#include "model/wordproc/WpDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int Rtf = int(ETextFormat::Rtf);

// Makes a field of the word "word" in the control's text, holding data.
int makeField(TxTextControl& control, const QString& word, const QString& data)
{
    // The first occurrence is taken and case counts. A word that is not in the text gives -1, so
    // callers must pass one that is.
    const int at = int(control.toPlainText().indexOf(word));
    control.setSelStart(at);
    control.setSelLength(int(word.size()));
    // The field is made over the selection and the word stays as its text: the merger test reads
    // NOMBRE back when nothing is substituted. The data and the id are then taken from the current
    // field, so both calls must follow the insertion.
    EXPECT_TRUE(control.fieldInsert(QString()));
    control.setFieldData(data);
    return control.currentField();
}

QList<int> fieldIds(const TxTextControl& control)
{
    QList<int> ids;
    // Zero asks for the first field, and a result of zero or less ends the walk.
    for (int id = control.fieldNext(0); id > 0; id = control.fieldNext(id))
        ids << id;
    return ids;
}

// Both kinds of click go to one list, so a test can check their order as well as their number.
class Clicks : public ITextProcessorObserver {
public:
    void fieldClicked(ITextProcessor*, const std::shared_ptr<CTextField>& field) override
    {
        log << QStringLiteral("click:") + field->Data();
    }
    void fieldDoubleClicked(ITextProcessor*, const std::shared_ptr<CTextField>& field) override
    {
        log << QStringLiteral("double:") + field->Data();
    }
    QStringList log;
};

struct Processor {
    Processor() { processor.Create(&control); }
    // Declared before the processor, so it is destroyed after it and the pointer given to Create
    // stays good for the processor's whole life.
    TxTextControl control;
    CTextProcessor processor;
};

} // namespace

TEST(TextProcessor, CreatePreparesAnA4PageWithItsMargins)
{
    Processor p;
    const auto page = p.control.page();
    // Sizes are in twips, 1440 to the inch. A4's 210 mm come to 11905.5, kept as 11906, and its
    // 297 mm to 16837.8, kept as 16837; recalculating both with one rounding rule would break one
    // of the checks.
    EXPECT_EQ(page.width, 11906);
    EXPECT_EQ(page.height, 16837);
    EXPECT_EQ(page.top, 1428);
    EXPECT_EQ(page.bottom, 1418);
    EXPECT_EQ(page.left, 1701);
    EXPECT_EQ(page.right, 1701);
    // No setter has been called yet, so these are the values a newly created processor starts
    // with.
    EXPECT_EQ(p.processor.ZoomFactor(), 100);
    EXPECT_EQ(p.processor.PrintZoomFactor(), 100);
    EXPECT_EQ(p.processor.ViewMode(), 0);
    EXPECT_EQ(p.processor.Language(), 34);
    EXPECT_EQ(p.processor.ScrollBars(), 3);
    EXPECT_TRUE(p.processor.FormatSelectionOnly());
}

TEST(TextProcessor, ZoomAndColoursAreKeptInRange)
{
    Processor p;
    // Both zooms are limited to 10 through 400: 9 is raised to 10, 10 stays, and 1000 is lowered
    // to 400.
    struct Zoom { int set, stored; };
    for (const Zoom z : {Zoom{5, 10}, Zoom{9, 10}, Zoom{10, 10}, Zoom{150, 150}, Zoom{400, 400}, Zoom{1000, 400}}) {
        p.processor.setZoomFactor(z.set);
        EXPECT_EQ(p.processor.ZoomFactor(), z.stored) << "zoom " << z.set;
        p.processor.setPrintZoomFactor(z.set);
        EXPECT_EQ(p.processor.PrintZoomFactor(), z.stored) << "print zoom " << z.set;
    }
    // Out-of-range colours go to the nearest end instead of being masked. Masking to 24 bits would
    // turn 16777216 into 0 and -1 into 16777215, the opposite of what is expected here.
    struct Colour { qint32 set, written; };
    for (const Colour c : {Colour{-1, 0}, Colour{16777216, 16777215}, Colour{255, 255}}) {
        EXPECT_EQ(CTextProcessor::getSaneColor(c.set), c.written) << c.set;
        p.processor.setBackgroundColor(c.set);
        EXPECT_EQ(p.processor.backgroundColor(), c.written) << c.set;
    }
    // A system colour reference goes through as the colour it stands for.
    p.processor.setBackKnownColor(qint32(0x80000005));
    // The reference has its top bit set and so is negative as a qint32. Only the sign of the
    // result is checked, not which colour it became.
    EXPECT_GE(p.processor.backgroundColor(), 0);
    p.processor.setReadOnly(true);
    EXPECT_TRUE(p.processor.ReadOnly());
    EXPECT_TRUE(p.control.isReadOnly());
}

TEST(TextProcessor, LoadsWellFormedFieldsAndMakesTheOthersWhenClicked)
{
    TxTextControl maker;
    maker.setWholeText(QStringLiteral("Uno Dos Tres"));
    // After ^a come the link's class and its arguments, split by bars. The second argument is the
    // name that lookups use, and case counts: uno is found below and Uno is not, though Uno is the
    // text after ^d.
    makeField(maker, QStringLiteral("Uno"), QStringLiteral(" ^dUno^aCAnchorTextLink|uno|uno|"));
    makeField(maker, QStringLiteral("Dos"), QStringLiteral(" ^dDos^aCCodeTextLink|dos|Dos|"));
    const int third = makeField(maker, QStringLiteral("Tres"), QStringLiteral("sin forma"));
    const QString rtf = maker.saveText(ETextFormat::Rtf);

    Processor p;
    auto clicks = std::make_shared<Clicks>();
    p.processor.notifyMe(clicks);
    p.processor.setContents(Rtf, rtf);
    // The third field's data has no ^d or ^a parts, so loading makes no object for it: two of
    // three.
    EXPECT_EQ(p.processor.fieldCount(), 2);
    EXPECT_TRUE(p.processor.existsNamedLink(QStringLiteral("uno")));
    EXPECT_FALSE(p.processor.existsNamedLink(QStringLiteral("Uno")));
    EXPECT_TRUE(p.processor.existsNamedLink(QStringLiteral("Dos")));
    EXPECT_FALSE(p.processor.fieldWithNamedLink(QStringLiteral("tres")));

    // The control still has the third field under its old id, and the click makes the missing
    // object, so the count goes from 2 to 3. Its data is kept as it was, with a link that leads
    // nowhere.
    emit p.control.FieldClicked(third);
    EXPECT_EQ(p.processor.fieldCount(), 3);
    const auto made = p.processor.fieldById(third);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Data(), QStringLiteral("sin forma"));
    EXPECT_TRUE(made->link()->Localizer().isEmpty());
    emit p.control.FieldDblClicked(third);
    // The click that made the field is announced too, once, and with the field already complete.
    EXPECT_EQ(clicks->log, QStringList({"click:sin forma", "double:sin forma"}));

    p.processor.Clear();
    EXPECT_EQ(p.processor.fieldCount(), 0);
    EXPECT_TRUE(p.control.toPlainText().isEmpty());
}

TEST(TextProcessor, AddingAFieldStoresItsTextFormAndLetsTheLinkFormatIt)
{
    // The colour 16711680 is 0xFF0000, which is blue because red is held in the low byte.
    struct Case { const char* row; std::shared_ptr<ITextLink> link; bool underlined; qint32 colour; };
    auto url = std::make_shared<CUrlTextLink>();
    url->Create(nullptr, QStringLiteral("https://www.sepe.es/"), QStringLiteral("sepe"), QString());
    auto anchor = std::make_shared<CAnchorTextLink>();
    anchor->Create(nullptr, QStringLiteral("inicio"), QStringLiteral("inicio"), QString());
    const Case cases[] = {
        {"address link: underlined blue", url, true, 16711680},
        {"anchor link: left as it is", anchor, false, 0},
    };
    for (const Case& c : cases) {
        // A new control for each case, so the blue underline of the first cannot show up in the
        // second.
        Processor p;
        p.control.setWholeText(QStringLiteral("Servicio de empleo"));
        p.control.setSelStart(0);
        p.control.setSelLength(8);
        auto field = std::make_shared<CTextField>();
        field->Create(&p.processor, QStringLiteral("Servicio"), c.link);
        const bool added = p.processor.addField(field);
        EXPECT_TRUE(added) << c.row;
        // Skips only this row, where an ASSERT would end the test and leave the other link
        // untried.
        if (!added)
            continue;
        const int id = p.control.currentField();
        EXPECT_EQ(p.processor.fieldById(id), field) << c.row;
        // The control holds the field's text form, the same kind of data that loading reads fields
        // back from.
        EXPECT_EQ(p.control.fieldData(), field->toString()) << c.row;
        EXPECT_EQ(p.control.fontUnderline() != 0, c.underlined) << c.row;
        EXPECT_EQ(p.control.foreColor(), c.colour) << c.row;
        EXPECT_TRUE(p.processor.existsNamedLink(c.link->Name())) << c.row;
    }
    Processor p;
    p.control.setWholeText(QStringLiteral("Sin selección"));
    // This field was never given a processor, a text or a link, and it is refused.
    EXPECT_FALSE(p.processor.addField(std::make_shared<CTextField>()));
}

TEST(TextProcessor, AResourceLinkOpensItsDocumentAtTheAnchor)
{
    Processor p;
    // The part after the dash names the anchor: 610-experiencia opens the document and goes to its
    // field named experiencia.
    const auto link = GTextLink::fromString(&p.processor, QStringLiteral("CResourceTextLink|610-experiencia|ir|"));
    link->activate();
    const QString text = p.control.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Perfil profesional")));
    EXPECT_FALSE(text.contains(QStringLiteral("$<AppName>")));
    ASSERT_TRUE(p.processor.existsNamedLink(QStringLiteral("experiencia")));
    const auto anchor = p.processor.fieldWithNamedLink(QStringLiteral("experiencia"));
    // Stays at -1 if no field of the document matches the anchor, which the check for a start
    // above 0 then reports.
    int start = -1;
    // The document knows its fields by id and position, the processor by object, so the id joins
    // the two.
    for (const WpDocument::Field& f : WpDocument::fields(p.control.document()))
        if (p.processor.fieldById(f.id) == anchor)
            start = f.start;
    EXPECT_GT(start, 0);
    EXPECT_EQ(p.control.selStart(), start);
    // The index's links lead to the same document's anchors.
    EXPECT_TRUE(p.processor.existsNamedLink(QStringLiteral("irPerfil")));
}

TEST(TextMerger, FillsTheNamedFieldsAndMergesAgainFromTheMergedText)
{
    TxTextControl maker;
    maker.setWholeText(QStringLiteral("Empresa: NOMBRE. Cargo: CARGO."));
    // The ids are kept because the merger's substitutions are keyed by field id, not by the word
    // or the data.
    const int name = makeField(maker, QStringLiteral("NOMBRE"), QString());
    const int position = makeField(maker, QStringLiteral("CARGO"), QString());

    CTextMerger merger;
    merger.setTemplateText(maker.saveText(ETextFormat::TxText));
    auto map = std::make_shared<CMap>();
    map->Add(name, QStringLiteral("Acme"));
    merger.setSubstitutions(map);
    TxTextControl reader;
    reader.load(merger.MergedText(), ETextFormat::TxText, false);
    EXPECT_EQ(reader.toPlainText(), QStringLiteral("Empresa: Acme. Cargo: CARGO."));
    // The fields themselves outlive the merge, ids included, and this is what lets a second merge
    // find them.
    EXPECT_EQ(fieldIds(reader), QList<int>({name, position}));

    auto second = std::make_shared<CMap>();
    // Only the position is given this time. Acme is still there afterwards because the merger goes
    // on from its last result, not from the template.
    second->Add(position, QStringLiteral("Directora"));
    merger.setSubstitutions(second);
    reader.load(merger.MergedText(), ETextFormat::TxText, false);
    EXPECT_EQ(reader.toPlainText(), QStringLiteral("Empresa: Acme. Cargo: Directora."));

    // No keys: the document as it is.
    merger.setTemplateText(maker.saveText(ETextFormat::TxText));
    merger.setSubstitutions(std::make_shared<CMap>());
    reader.load(merger.MergedText(), ETextFormat::TxText, false);
    EXPECT_EQ(reader.toPlainText(), QStringLiteral("Empresa: NOMBRE. Cargo: CARGO."));
}

TEST(TextDumper, WritesEachFormatAndTellsAFailedWrite)
{
    QTemporaryDir dir;
    CTextDumper dumper;
    dumper.setAsAnsi(QStringLiteral("Carta de presentación"));
    const QString rtfPath = dir.filePath(QStringLiteral("carta.rtf"));
    {
        // An older file stands at the path, so the check on the first bytes fails if the dumper
        // appends instead of replacing. The inner block closes this file before the dumper writes
        // to it.
        QFile old(rtfPath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    EXPECT_TRUE(dumper.dumpToRtf(rtfPath));
    QFile written(rtfPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    // The search stops before the accented letter, which RTF may write as an escape.
    EXPECT_TRUE(bytes.contains("presentaci"));
    EXPECT_TRUE(dumper.dumpToAscii(dir.filePath(QStringLiteral("carta.txt"))));
    EXPECT_TRUE(dumper.dumpToHTML(dir.filePath(QStringLiteral("carta.html"))));
    EXPECT_TRUE(dumper.dumpToTxText(dir.filePath(QStringLiteral("carta.tx"))));
    // A file that cannot be written is not announced as written.
    EXPECT_FALSE(dumper.dumpToRtf(dir.filePath(QStringLiteral("no/such/folder/carta.rtf"))));
}
