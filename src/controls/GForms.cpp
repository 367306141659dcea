#include "controls/GForms.h"

#include "core/ErrorGuard.h"
#include "core/GConvert.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace {

// The tag's whole-number value, when it has one.
std::optional<qint32> numericTag(const QWidget* control)
{
    const QVariant tag = control->property(GForms::kTagProperty);
    if (!tag.isValid() || tag.isNull())
        return std::nullopt;
    if (tag.typeId() == QMetaType::QString && tag.toString().trimmed().isEmpty())
        return std::nullopt;
    try {
        return GConvert::toLong(tag);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

namespace GForms {

void toggleMinMaxButtons(QWidget* form)
{
    guarded("GForms", "toggleMinMaxButtons", [&] {
        if (!form)
            return;
        const bool wasVisible = form->isVisible();
        // Without the customise hint Qt puts the standard buttons back by itself.
        Qt::WindowFlags flags = form->windowFlags() | Qt::CustomizeWindowHint;
        flags ^= (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
        form->setWindowFlags(flags);
        if (wasVisible)
            form->show();
    });
}

QWidget* getMinimumTagControl(const QWidget* form)
{
    return guarded("GForms", "getMinimumTagControl", static_cast<QWidget*>(nullptr), [&]() -> QWidget* {
        if (!form)
            return nullptr;
        QWidget* best = nullptr;
        qint32 smallest = 0;
        for (QWidget* control : form->findChildren<QWidget*>()) {
            const std::optional<qint32> value = numericTag(control);
            if (!value)
                continue;
            if (!best || *value <= smallest) {
                best = control;
                smallest = *value;
            }
        }
        return best;
    });
}

void tabStopWhileScrolling(QAbstractScrollArea* text)
{
    if (!text)
        return;
    const auto follow = [text] {
        const bool scrolls = text->verticalScrollBar()->maximum() > 0 || text->horizontalScrollBar()->maximum() > 0;
        text->setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
    };
    QObject::connect(text->verticalScrollBar(), &QScrollBar::rangeChanged, text, follow);
    QObject::connect(text->horizontalScrollBar(), &QScrollBar::rangeChanged, text, follow);
    follow();
}

} // namespace GForms
