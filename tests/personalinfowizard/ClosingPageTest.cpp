#include "PageFixture.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(ClosingPage, ShowsItsMessageAndWritesNothing)
{
    PageFixture run("CPersonalInfoPage8", [](CareerLogFixture& career) {
        career.set(CareerLogTag::Email, QStringLiteral("ana@correo.example"));
    });
    const QString before = run.career.record();
    EXPECT_EQ(run.page->Title(), QStringLiteral("¡Misión Cumplida!"));
    EXPECT_EQ(run.find<QLabel>("lblTitle")->text(), QStringLiteral("¡Esta es toda la información que necesita el asistente!"));
    EXPECT_TRUE(run.find<QLabel>("lblMsg")->text().startsWith(QStringLiteral("Haz clic en \"Finalizar\"")));
    EXPECT_FALSE(run.find<QLabel>("Image1")->pixmap().isNull());
    EXPECT_TRUE(run.page->beforePageHide(nullptr, 0));
    run.save();
    EXPECT_EQ(run.career.record(), before);
}
