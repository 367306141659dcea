#include "model/careerdata/CAddressDisplayerNull.h"

QString CAddressDisplayerNull::format(const QString&, const QString&, const QString&,
                                      const QString&, const QString&)
{
    return {};
}
