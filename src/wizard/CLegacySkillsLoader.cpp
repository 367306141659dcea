/*
 * Parses a text of skill categories and headings and fills a picker from it. parseSkills cuts the
 * text at the first "@", builds one map from category name to group number and another from group
 * number to headings, and joins the two by number. makeTree then adds each category with its
 * headings. When parsing fails there is no map and the picker is not touched.
 */
#include "wizard/CLegacySkillsLoader.h"

#include "core/CException.h"
#include "core/CMap.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "widgets/common/ITextPicker.h"

namespace {

constexpr const char* kCLegacySkillsLoaderModule = "CLegacySkillsLoader";
const QString kLineEnds = QStringLiteral("\r\n");

// A group number; anything but a whole number fails the whole part.
int groupNumber(const QString& text, const QString& procedure)
{
    bool ok = false;
    // Blanks around the number are accepted, so " 12 " gives 12, while "1.5" or an empty text
    // raises the error.
    const int n = QXUTIL::TrimEx(text).toInt(&ok);
    if (!ok)
        raiseError(13, procedure, QStringLiteral("Type mismatch: '%1' is not a group number").arg(text));
    return n;
}

// Reads back a list stored by asVariant; an invalid variant gives an empty list and a single value
// a list of one.
QStringList asList(const QVariant& v)
{
    if (!v.isValid())
        return {};
    const QVariantList list = GVariant::isArray(v) ? v.toList() : QVariantList{v};
    QStringList texts;
    for (const QVariant& item : list)
        texts.append(item.toString());
    return texts;
}

QVariant asVariant(const QStringList& texts)
{
    QVariantList list;
    for (const QString& text : texts)
        list.append(text);
    return list;
}

} // namespace

void CLegacySkillsLoader::LoadCareer(ITextPicker& Picker)
{
    guarded(kCLegacySkillsLoaderModule, "ITextPickerLoader_LoadCareer",
            [&] { loadSkills(GString::rcFile(700, QStringLiteral("SKILLS")), Picker); });
}

// This loader has no personal headings, so the picker stays as it is.
void CLegacySkillsLoader::LoadPersonal(ITextPicker&) {}

void CLegacySkillsLoader::loadSkills(const QString& text, ITextPicker& Picker)
{
    if (const auto skills = parseSkills(text))
        makeTree(Picker, *skills);
}

std::shared_ptr<CMap> CLegacySkillsLoader::parseSkills(const QString& text)
{
    return guarded(kCLegacySkillsLoaderModule, "parseSkills", std::shared_ptr<CMap>(), [&] {
        const qsizetype at = text.indexOf(QLatin1Char('@'));
        if (at < 0)
            raiseError(5, QStringLiteral("CLegacySkillsLoader.parseSkills"),
                       QStringLiteral("The skill headings have no \"@\" between categories and headings"));
        const auto nodes = makeNodesDict(text.left(at));
        const auto leafs = makeLeafsDict(text.mid(at + 1));
        auto result = std::make_shared<CMap>();
        const QVariant keys = nodes->Keys();
        // Without valid keys the result is an empty map, not a null pointer, which would mean a
        // failed parse.
        if (keys.isValid()) {
            // The number links the two maps: with "3|Ventas" before the "@" and group 3 holding
            // "Comercio" after it, "Ventas" leads to 3 and 3 to "Comercio".
            for (const QVariant& name : keys.toList())
                result->Add(name, asVariant(asList(leafs->Item(nodes->Item(name)))));
        }
        return result;
    });
}

std::shared_ptr<CMap> CLegacySkillsLoader::makeNodesDict(const QString& nodes)
{
    const auto lines = GString::CString(nodes)->Parse(kLineEnds);
    // Runs from the end, so that removing a line does not shift those still to be looked at; the
    // list counts from 1.
    for (int i = lines->Count(); i >= 1; --i) {
        const QString line = lines->Item(i);
        // The ";" must be the very first character. After a leading blank the line is kept, and
        // its text then fails as a group number.
        if (line.startsWith(QLatin1Char(';')) || QXUTIL::TrimEx(line).isEmpty())
            lines->Remove(i);
    }
    auto dict = std::make_shared<CMap>();
    for (const QString& line : lines->NewEnum()) {
        const auto pieces = GString::CString(line)->Parse(QStringLiteral("|"));
        const int n = groupNumber(pieces->Item(1), QStringLiteral("CLegacySkillsLoader.makeNodesDict"));
        // Only the left side is trimmed: "2| Ventas" gives the key "Ventas", but blanks after the
        // name remain part of the key.
        dict->Add(QXUTIL::LTrimEx(pieces->Item(2)), n);
    }
    return dict;
}

std::shared_ptr<CMap> CLegacySkillsLoader::makeLeafsDict(const QString& leafs)
{
    const auto pieces = GString::CString(leafs)->Parse(QStringLiteral("{}"));
    for (int i = pieces->Count(); i >= 1; --i) {
        // The line ends between one group's "}" and the next "{" form blank pieces, which would
        // fail as group numbers if they stayed.
        if (QXUTIL::RTrimEx(pieces->Item(i)).isEmpty())
            pieces->Remove(i);
    }
    auto dict = std::make_shared<CMap>();
    for (const QString& piece : pieces->NewEnum()) {
        const qsizetype bar = piece.indexOf(QLatin1Char('|'));
        // A group without "|" is read as a number alone: "4" gives group 4 with no headings.
        const int n = groupNumber(bar < 0 ? piece : piece.left(bar), QStringLiteral("CLegacySkillsLoader.makeLeafsDict"));
        dict->Add(n, asVariant(makeLeafList(bar < 0 ? QString() : piece.mid(bar + 1))));
    }
    return dict;
}

QStringList CLegacySkillsLoader::makeLeafList(const QString& leaf)
{
    QStringList headings;
    for (const QString& line : GString::CString(leaf)->Parse(kLineEnds)->NewEnum()) {
        // Blank lines are dropped; the others are kept untrimmed, as written.
        if (!QXUTIL::TrimEx(line).isEmpty())
            headings.append(line);
    }
    return headings;
}

void CLegacySkillsLoader::makeTree(ITextPicker& Picker, const CMap& skills)
{
    const QVariant keys = skills.Keys();
    if (!keys.isValid())
        return;
    for (const QVariant& key : keys.toList()) {
        const QString category = key.toString();
        // The category goes in before its headings, since addItem refers to it by name.
        Picker.addCategory(category);
        addItems(Picker, category, asList(skills.Item(key)));
    }
}

void CLegacySkillsLoader::addItems(ITextPicker& Picker, const QString& category, const QStringList& headings)
{
    for (const QString& heading : headings)
        Picker.addItem(heading, category);
}
