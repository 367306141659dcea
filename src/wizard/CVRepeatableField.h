#pragma once

#include "core/GVariant.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class CPersonalInfo;
class CStringList;
class IFieldSanitizer;
class QWidget;

// One repeatable career-log field edited one occurrence at a time in a page's
// controls, one control per subfield letter. Positions count from 1; Index is 0
// when there is no occurrence. An occurrence is collected from the controls on
// top of what it held: subfields without a control are kept, and a control
// whose text (trimmed) is what the occurrence holds leaves the stored value
// untouched, so a visit without typing changes nothing.
class CVRepeatableField : public QObject, public virtual IObject {
    Q_OBJECT
public:
    // Subfield letter to control (QLineEdit, QComboBox, QPlainTextEdit, QTextEdit).
    using Controls = QMap<QString, QWidget*>;

    CVRepeatableField();
    ~CVRepeatableField() override;

    // Reads the field's occurrences from the stored record and shows the first.
    // sEmptyField: every subfield of the field without content ("^t^z").
    void Create(const Controls& rTextboxes, const Controls& rComboboxes, const QString& sEmptyField,
                CPersonalInfo* rCareerLog, int lTag, std::shared_ptr<IFieldSanitizer> rSanitizer = {});

    void MoveFirst();
    void MoveLast();
    void MovePrevious();
    void MoveNext();
    // Takes in the controls, adds an empty occurrence at the end and empties the controls.
    void NewOcc();
    // Removes the current occurrence without asking.
    void Delete();
    // Puts the focus in the first control the person reads (the first in Tab order).
    void SetFocus();
    // The controls in their window's Tab order, which follows the page as it reads.
    QList<QWidget*> controls() const;
    // Writes the list over the field on the stored shelf (not committed). A list
    // that nothing changed and the sanitizer left alone is not written at all.
    void saveToShelf();
    // Takes the controls into the current occurrence.
    void UpdateContents();
    // The empty occurrence at the head of the list, current; the controls stay.
    void CreateFirst();

    int Index() const { return m_index; }
    int Count() const;
    bool Changed() const { return m_changed; }
    int Order() const { return m_order; }
    void setOrder(int value) { m_order = value; }
    CStringList& Occurrences() const { return *m_occurrences; }
    void setOccurrences(const QStringList& occurrences);
    // Replaces one occurrence in place (position from 1); the list is written at
    // the next saveToShelf when the text differs. The controls stay as they are.
    void setOccurrence(int position, const QString& occurrence);
    int Tag() const { return m_tag; }
    // True while the field itself puts text into the controls: change handlers
    // use it to tell the field's own display from the user's typing.
    bool Displaying() const { return m_displaying; }

signals:
    void FieldsDisplayed();
    void BeforeMakeOcc();
    // What the controls showed before New emptied them.
    void AfterNewOcc(const QString& LatestOcc);

private:
    void display();
    void emptyControls();
    // Takes the controls in, then shows the occurrence the target gives (from
    // the position left and whether that occurrence was removed).
    void moveTo(const std::function<int(int from, bool removed)>& target);
    // The controls on top of base.
    QString collect(const QString& base);
    bool controlsAllEmpty() const;
    void removeAt(int position);

    Controls m_textboxes;
    Controls m_comboboxes;
    QMap<QString, QPointer<QWidget>> m_guarded;
    CPersonalInfo* m_careerLog = nullptr;
    int m_tag = 0;
    QString m_emptyField;
    std::shared_ptr<IFieldSanitizer> m_sanitizer;
    std::unique_ptr<CStringList> m_occurrences;
    int m_index = 0;
    int m_order = 0;
    bool m_changed = false;
    // The list differs from what was read: it must be written.
    bool m_dirty = false;
    bool m_displaying = false;
};
