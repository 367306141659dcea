#pragma once

#include <QString>

// The user's country as the program's own country index: the position of the
// country's Windows geographical id (GEOID) among the 260 ids the program knows,
// in ascending order (2 is 0, the United States' 244 is 191); 260 is unknown.
namespace GLocation {

constexpr qint32 UnknownCountry = 260;

// The country of the user's locale.
qint32 getLocation();
// The index of a GEOID given as text; 260 when it is not known (a text that is
// no number is also reported).
qint32 convertCodeToLocation(const QString& geoId);
void makeGeoMap();
// The United States, its territories, or an unknown country.
bool isInTheUS();

} // namespace GLocation
