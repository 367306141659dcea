#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class CPersonalInfoController;

// Binds the controls of a page to one non-repeatable career-log field, by
// subfield letter ("" binds the whole field text). load() shows the stored
// occurrence; save() writes back on top of the occurrence as stored then: only
// the bound subfields change, a control whose text (trimmed) is what is stored
// keeps the stored value, and nothing is written when nothing changed. A field
// whose bound subfields are all empty and which holds nothing else is cleared.
class CFieldBinding {
public:
    CFieldBinding() = default;
    explicit CFieldBinding(int tag) : m_tag(tag) {}

    // Binds a QLineEdit, QComboBox, QPlainTextEdit or QTextEdit; returns itself for chaining.
    CFieldBinding& bind(const QString& letter, QWidget* control);
    int Tag() const { return m_tag; }
    QList<QWidget*> controls() const;

    void load(const CPersonalInfoController& controller);
    // True when the field was written.
    bool save(CPersonalInfoController& controller) const;
    // The field text the controls would give on top of stored.
    QString merged(const QString& stored) const;

private:
    struct Binding {
        QString letter;
        QPointer<QWidget> control;
    };
    int m_tag = 0;
    QList<Binding> m_bindings;
};
