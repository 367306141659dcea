#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class CPersonalInfoController;
class CVRepeatableFieldNavigator;
class QPlainTextEdit;
class QWidget;

// The achievements of a repeatable section edited as lines of one box: the
// hidden boxes of subfields "q" to "z" follow every change the user makes, so
// a visit without typing writes back exactly what was read.
class CAchievementsEditor : public QObject {
    Q_OBJECT

public:
    CAchievementsEditor(QPlainTextEdit* box, QList<QWidget*> hiddenBoxes,
                        std::weak_ptr<CPersonalInfoController> controller,
                        const std::shared_ptr<CVRepeatableFieldNavigator>& navigator);

    // The hidden boxes' lines into the visible box (the field showed an occurrence).
    void show();
    // The visible box's lines into the hidden boxes.
    void save();
    // A picked sample as a new line at the end; the caret follows it and the box takes the focus.
    void addSample(const QString& sample);

signals:
    // The user changed the achievements.
    void changed();

private:
    void setBoxText(const QString& text);

    QPointer<QPlainTextEdit> m_box;
    QList<QWidget*> m_hidden;
    std::weak_ptr<CPersonalInfoController> m_controller;
    bool m_showing = false;
};
