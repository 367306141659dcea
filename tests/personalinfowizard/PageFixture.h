#pragma once

#include "CareerLogFixture.h"

#include "wizard/CPersonalInfoController.h"
#include "wizard/CPersonalInfoPageBase.h"
#include "wizard/GPersonalInfoPages.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QWidget>
#include <functional>
#include <memory>

// One page of the wizard made by its class name over a career log of its own,
// its form built, as the wizard shows it; the test types and then saves.
struct PageFixture {
    explicit PageFixture(const char* className, const std::function<void(CareerLogFixture&)>& fill = {})
    {
        if (fill)
            fill(career);
        controller = std::make_shared<CPersonalInfoController>();
        controller->Create(career.log.get(), {});
        page = std::dynamic_pointer_cast<CPersonalInfoPageBase>(
            GPersonalInfoPages::make(QString::fromLatin1(className)));
        if (page) {
            page->Create(controller);
            form = page->Form();
        }
    }
    ~PageFixture()
    {
        page.reset();
        controller.reset();
    }
    template <class Control>
    Control* find(const char* name) const
    {
        return form ? form->findChild<Control*>(QString::fromLatin1(name)) : nullptr;
    }
    void save() const { page->saveToShelf(); }
    static QStringList itemsOf(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    // The control loses the focus (the offscreen platform moves none between windows).
    static void leave(QWidget* control)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(control, &out);
    }

    CareerLogFixture career;
    std::shared_ptr<CPersonalInfoController> controller;
    std::shared_ptr<CPersonalInfoPageBase> page;
    QWidget* form = nullptr;
};
