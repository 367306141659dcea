// Every example of docs/print-formats.md runs as the page says.
#include "PftTestSupport.h"
#include "platform/isis/pft/IsisFormatDatabase.h"
#include "platform/isis/pft/IsisFormatProgram.h"

#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

// Runs a documentation page as a test. fencedBlocks cuts the page into tagged blocks, the first
// dump block becomes the record, and a pft block is compiled and checked against the block right
// after it, which holds either the expected output or the expected error message. DocDatabase
// serves formats that look up another record. Pairing goes by position, so a block placed between
// a format and its result breaks the test.
struct Block {
    QString kind;
    QString text;
    int line;
};

// Outside a block a bare fence is passed over, so an untagged block is not collected and its lines
// are scanned as ordinary text.
std::vector<Block> fencedBlocks(const QString& markdown)
{
    std::vector<Block> blocks;
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(QLatin1String("```")) || lines[i].size() == 3)
            continue;
        Block b{lines[i].mid(3).trimmed(), QString(), i + 1};
        QStringList body;
        // Shares i with the outer loop and leaves it on the closing fence, which the outer step
        // then skips; an unclosed block runs to the end of the page.
        for (++i; i < lines.size() && lines[i] != QLatin1String("```"); ++i)
            body << lines[i];
        b.text = body.join(QLatin1Char('\n'));
        blocks.push_back(b);
    }
    return blocks;
}

// Record 12 ("Banca") posted under SEC5, as the page says.
class DocDatabase : public IsisFormatDatabase {
public:
    int lookup(const QString& key) const override { return key == QLatin1String("SEC5") ? 12 : 0; }
    bool readRecord(int mfn, IsisRecord& record) const override
    {
        if (mfn != 12)
            return false;
        record = IsisRecord{12, 0, {IsisField{10, QStringLiteral("Banca")}}};
        return true;
    }
};

} // namespace

TEST(PrintFormatsDoc, EveryExampleGivesTheOutputShown)
{
    const QString doc = PftTestSupport::readText(QStringLiteral(BM_SOURCE_DIR "/docs/print-formats.md"));
    ASSERT_FALSE(doc.isEmpty());
    const std::vector<Block> blocks = fencedBlocks(doc);
    IsisRecord sample;
    bool haveSample = false;
    int examples = 0;
    int errors = 0;
    DocDatabase database;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].kind == QLatin1String("dump") && !haveSample) {
            sample = PftTestSupport::recordFromDump(blocks[i].text, 7);
            haveSample = true;
            continue;
        }
        // Later dumps land here too, so the first one stays the sample.
        if (blocks[i].kind != QLatin1String("pft"))
            continue;
        ASSERT_TRUE(haveSample);
        ASSERT_LT(i + 1, blocks.size()) << "line " << blocks[i].line;
        const Block& format = blocks[i];
        const Block& expected = blocks[i + 1];
        const auto program = IsisFormatProgram::compile(format.text);
        if (expected.kind == QLatin1String("error")) {
            ++errors;
            EXPECT_EQ(program->code(), IsisCode::FormatSyntax) << "line " << format.line;
            EXPECT_EQ(program->errorMessage(), expected.text) << "line " << format.line;
            continue;
        }
        ASSERT_EQ(expected.kind, QLatin1String("output")) << "line " << format.line;
        ++examples;
        QString out;
        QString message;
        ASSERT_EQ(program->run(sample, out, {}, &database, nullptr, &message), 0)
            << "line " << format.line << ": " << message.toStdString();
        // Formats break lines with CRLF, while the page's blocks are joined with LF.
        EXPECT_EQ(out.replace(QLatin1String("\r\n"), QLatin1String("\n")), expected.text)
            << "line " << format.line;
    }
    // Without a floor on the counts, a page whose fences are no longer recognised would pass with
    // nothing checked.
    EXPECT_GE(examples, 25);
    EXPECT_GE(errors, 4);
}
