#pragma once

// The recipient list lives with the label printers that read it.
#include "printing/IAddressList.h"
