#pragma once

#include <memory>

class CLabels;
class CPersonalInfoComposite;
class ICompanyDB;

// The one-time conversion of dispatch folders of the older form (a small ISIS
// database per folder) into the ini form, and the setting that records it.
namespace GDispatch {

// Converts every folder of the dispatches folder once per user; with the setting
// present it does nothing.
void convertFromIsisToIni(qint32 hIsisApp, const std::shared_ptr<CPersonalInfoComposite>& rPersonalInfo,
                          const std::shared_ptr<ICompanyDB>& rCompanyDb, const std::shared_ptr<CLabels>& rLabels);
// True when the setting "ConvertedFromIsisToIni" exists.
bool ConvertedFromIsisToIni();
// True writes the date and time of the conversion, False removes the setting.
void setConvertedFromIsisToIni(bool value);

} // namespace GDispatch
