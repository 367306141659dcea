#pragma once

#include <QString>

// The window-free part of GUtil (services/GUtil.h has the rest), low enough for the model.
namespace GUtil {

// A new GUID as 32 upper-case hexadecimal digits, no braces or dashes.
QString GetGUID();

} // namespace GUtil
