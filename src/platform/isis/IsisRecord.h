#pragma once

#include <QString>
#include <vector>

// One ISIS record in memory: its number, status and fields in directory order.
// Field data hold subfields inside the text ("^a...^b..."); a tag may repeat
// (each repetition is one occurrence, counted from 1 in directory order).
struct IsisField {
    int tag = 0;
    QString data;
    bool operator==(const IsisField&) const = default;
};

struct IsisRecord {
    int mfn = 0;
    int status = 0; // 0 active, 1 logically deleted
    std::vector<IsisField> fields;

    // Occurrences of a tag in order (empty when absent).
    std::vector<QString> occurrences(int tag) const
    {
        std::vector<QString> out;
        for (const IsisField& f : fields)
            if (f.tag == tag)
                out.push_back(f.data);
        return out;
    }
    int occurrenceCount(int tag) const
    {
        int n = 0;
        for (const IsisField& f : fields)
            n += f.tag == tag ? 1 : 0;
        return n;
    }
};
