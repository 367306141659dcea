/*
 * Lets a test see what was put into a phrase list: the code under test calls the setters and
 * adders, and the test then reads the fields or asks for names and items.
 */
#pragma once

#include "widgets/common/ITextPicker.h"

#include <QStringList>
#include <utility>
#include <vector>

// A phrase list that only records what it is given.
struct RecordingTextPicker : ITextPicker {
    // A vector of pairs keeps the order of the addCategory() calls and also shows a category that
    // was added twice, which a map would hide.
    std::vector<std::pair<QString, QStringList>> categories;
    int careerLoads = 0;
    int personalLoads = 0;
    QString firstFont, secondFont;
    double firstSize = 0, secondSize = 0;
    // Starting at -1 tells a colour that was never set from black, which is 0.
    qint32 firstColor = -1, secondColor = -1;
    QString loadingMessage, prompt;

    void setFirstFont(const QString& name, double size) override { firstFont = name, firstSize = size; }
    void setSecondFont(const QString& name, double size) override { secondFont = name, secondSize = size; }
    void setFirstColor(qint32 rgb) override { firstColor = rgb; }
    void setSecondColor(qint32 rgb) override { secondColor = rgb; }
    void setLoadingMessage(const QString& text) override { loadingMessage = text; }
    void setPrompt(const QString& text) override { prompt = text; }
    void addCategory(const QString& category) override { categories.emplace_back(category, QStringList()); }
    void addItem(const QString& item, const QString& category) override
    {
        // The category has to be added first: an item for an unknown name is dropped silently. If
        // a name was added twice, both entries get the item.
        for (auto& [name, items] : categories)
            if (name == category)
                items.append(item);
    }
    void beginLoading() override {}
    void endLoading() override {}
    void afterCareerLoad() override { ++careerLoads; }
    void afterPersonalLoad() override { ++personalLoads; }

    QStringList names() const
    {
        QStringList list;
        for (const auto& c : categories)
            list.append(c.first);
        return list;
    }
    QStringList items(const QString& category) const
    {
        // The first entry of that name answers. An unknown category gives the same empty list as
        // one without items.
        for (const auto& c : categories)
            if (c.first == category)
                return c.second;
        return {};
    }
    int itemCount() const
    {
        int n = 0;
        for (const auto& c : categories)
            n += c.second.size();
        return n;
    }
};
