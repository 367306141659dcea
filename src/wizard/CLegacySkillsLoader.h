#pragma once

#include "wizard/ITextPickerLoader.h"

#include <QString>
#include <memory>

class CMap;
class CStringList;

// The skill headings of resource "SKILLS" 700. Before the first "@" the
// categories, one "n|name" a line (";" starts a comment); after it the groups of
// headings, "{n|" and one heading a line up to "}". Categories come in the order
// of the map's keys, each with the headings of its group in file order.
class CLegacySkillsLoader : public ITextPickerLoader {
public:
    void LoadCareer(ITextPicker& Picker) override;
    void LoadPersonal(ITextPicker& Picker) override;

    // Category name -> QStringList of its headings; no map when the text is bad
    // (reported).
    static std::shared_ptr<CMap> parseSkills(const QString& text);
    // parseSkills, then every category with its headings into the list.
    static void loadSkills(const QString& text, ITextPicker& Picker);

private:
    static std::shared_ptr<CMap> makeNodesDict(const QString& nodes);
    static std::shared_ptr<CMap> makeLeafsDict(const QString& leafs);
    static QStringList makeLeafList(const QString& leaf);
    static void makeTree(ITextPicker& Picker, const CMap& skills);
    static void addItems(ITextPicker& Picker, const QString& category, const QStringList& headings);
};
