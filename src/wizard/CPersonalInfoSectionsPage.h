#pragma once

#include "wizard/CPersonalInfoPageBase.h"

#include <QMap>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CVRestrictedInput;
class QGridLayout;
class QVBoxLayout;

// One section of a page: a frame with the title across the top and the picture
// in the first column; a repeatable section also has its navigator bar.
struct CPageSection {
    QWidget* frame = nullptr;
    QGridLayout* grid = nullptr;
    UImageBox* picture = nullptr;
    int imageId = 0;
    RepeatableNavX* bar = nullptr;
    std::shared_ptr<CVRepeatableFieldNavigator> navigator;
};

// A page made of sections stacked top to bottom with a line between them.
class CPersonalInfoSectionsPage : public CPersonalInfoPageBase {
public:
    using CPersonalInfoPageBase::CPersonalInfoPageBase;
    ~CPersonalInfoSectionsPage() override;

protected:
    // A new section at the bottom of the form; the picture spans pictureRows rows.
    CPageSection& addSection(QWidget* form, const char* headingName, int headingId, const char* imageName,
                             int imageId, int pictureRows = 3);
    // The navigator bar on the row, across the entry columns; its errors are
    // reported as "<name>_OnError" unless the page leaves them unheard.
    void addNavigatorBar(CPageSection& section, const char* name, int row, bool reportErrors = true);
    // Every control behind the career log's restriction, then the repeatable field
    // over them; stored occurrences show the section's active picture.
    void bindSection(CPageSection& section, int tag, const QMap<QString, QWidget*>& textboxes,
                     const QMap<QString, QWidget*>& comboboxes, int templateId, int singularId, int pluralId);
    // What a change of one of the section's controls does.
    std::function<void()> changeOf(CPageSection& section);
    // Each section's visible occurrence taken in and its field written, in this order.
    static void saveSections(const std::vector<CPageSection*>& order);
    // The form's height grows to what its sections need.
    static void fitHeight(QWidget* form);

private:
    // The form the sections belong to: a page kept for another run gets a new one.
    QPointer<QWidget> m_sectionsForm;
    QVBoxLayout* m_layout = nullptr;
    std::deque<CPageSection> m_sections;
    std::vector<std::shared_ptr<CVRestrictedInput>> m_wrappers;
};
