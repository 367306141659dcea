#pragma once

#include "core/GVariant.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class CStateMachine;
class CVRepeatableField;
class RepeatableNavX;

// Drives one navigator bar over one repeatable field: each click moves the
// field, and the bar's buttons, position and count follow the field through
// five states (1 first of several, 2 middle, 3 last, 4 only one, 5 none).
class CVRepeatableFieldNavigator : public QObject, public virtual IObject {
    Q_OBJECT
public:
    CVRepeatableFieldNavigator();
    ~CVRepeatableFieldNavigator() override;

    // sSingularName and sPluralName name what repeats ("teléfono", "teléfonos").
    void Create(RepeatableNavX* rNav, std::shared_ptr<CVRepeatableField> rRepeatableField,
                const QString& sSingularName, const QString& sPluralName);
    int State() const;
    // The user starts typing into a field without occurrences: the first one is made.
    void CreateFirst();
    // Applies the button row of the state.
    void m_rState_SetState(int state);
    std::shared_ptr<CVRepeatableField> Field() const { return m_field; }
    RepeatableNavX* Bar() const;

signals:
    void NewClick();
    void BeforeMove();
    void AfterMove();

private:
    // The state of the field's count and position, applied; then position and count.
    void refresh();
    void afterClick(bool newClick);
    void showHowTo();
    // Asks before an entry goes for good; yes only when the person answers yes.
    bool deleteConfirmed() const;

    QPointer<RepeatableNavX> m_nav;
    std::shared_ptr<CVRepeatableField> m_field;
    std::unique_ptr<CStateMachine> m_state;
    QString m_singular;
    QString m_plural;
};
