#pragma once

// A person's gender as far as the form of address tells it.
enum EGender : int {
    eMale = 0,
    eFemale = 1,
    eUndetermined = 2,
};
