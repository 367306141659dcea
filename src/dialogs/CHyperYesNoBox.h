#pragma once

#include "core/EDefaultAnswer.h"
#include "dialogs/CHyperBox.h"

// A question under a header line, answered with yes (6) or no (7). Only the yes button
// gives 6: Esc, the no button and the close box all answer 7. Enter presses the
// default button, yes unless the question asks for no.
class CHyperYesNoBox : public CHyperBox {
    Q_OBJECT

public:
    static constexpr qint32 kYes = 6;
    static constexpr qint32 kNo = 7;

    explicit CHyperYesNoBox(QWidget* parent = nullptr);

    // 6 or 7; 0 when showing the box fails.
    qint32 getAnswer(const QString& header, const QString& text, EDefaultAnswer byDefault = EDefaultAnswer::Yes,
                     QWidget* owner = nullptr);

    QPushButton* cmdYes() const { return m_cmdYes; }
    QPushButton* cmdNo() const { return m_cmdNo; }

private:
    QPushButton* m_cmdYes = nullptr;
    QPushButton* m_cmdNo = nullptr;
    qint32 m_answer = kNo;
};
