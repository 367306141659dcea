#pragma once

class CString;

// Empties the grades of a degree occurrence whose percentage is 50 or less.
class CGradeVisibility {
public:
    void setIt(CString& isisField, int eFieldTag);
};
