#include "shell/UTargetCompanyPanel.h"

#include "core/ErrorGuard.h"
#include "widgets/html/CPictureTableLoader.h"
#include "shell/GDynamicControls.h"

UTargetCompanyPanel::UTargetCompanyPanel(QWidget* parent) : UHtmlPanel("UTargetCompanyPanel", parent)
{
    setLoader(std::make_shared<CPictureTableLoader>(
        "UTargetCompanyPanel", CPictureTableLoader::Table{{QStringLiteral("1.gif"), 361},
                                                         {QStringLiteral("2.gif"), 362},
                                                         {QStringLiteral("bg002.gif"), 354},
                                                         {QStringLiteral("gradienth.gif"), 351},
                                                         {QStringLiteral("resume.png"), 365},
                                                         {QStringLiteral("company.png"), 368},
                                                         {QStringLiteral("contactPerson.png"), 369}}));
}

void UTargetCompanyPanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded(m_className, "IPanel_Create", [&] {
        m_model = model;
        initCaption(caption);
    });
}

void UTargetCompanyPanel::registerControl()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.UTargetCompanyPanel"),
                                      [](QWidget* parent) -> QWidget* { return new UTargetCompanyPanel(parent); });
}
