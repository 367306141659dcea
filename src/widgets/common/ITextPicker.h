#pragma once

#include <QString>

// A categorised phrase list as the sample loaders and the edition's configurator
// see it: its look, and categories and items added in the order they are shown.
class ITextPicker {
public:
    virtual ~ITextPicker() = default;

    // First font and colour: the category headings; second: the phrases.
    virtual void setFirstFont(const QString& name, double size) = 0;
    virtual void setSecondFont(const QString& name, double size) = 0;
    // RGB values (red + 256 * green + 65536 * blue).
    virtual void setFirstColor(qint32 rgb) = 0;
    virtual void setSecondColor(qint32 rgb) = 0;
    virtual void setLoadingMessage(const QString& text) = 0;
    virtual void setPrompt(const QString& text) = 0;

    // A category already present is not added again.
    virtual void addCategory(const QString& category) = 0;
    // An item of a category that was never added is dropped.
    virtual void addItem(const QString& item, const QString& category) = 0;
    virtual void beginLoading() = 0;
    virtual void endLoading() = 0;
    virtual void afterCareerLoad() = 0;
    virtual void afterPersonalLoad() = 0;
};
