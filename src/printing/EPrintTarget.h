#pragma once

// What a print job prints; a dispatch prints its targets in ascending order.
enum EPrintTarget {
    ptCurrentDocument = 0,
    ptResumes = 1,
    ptCoverLetters = 2,
    ptMailingLabels = 3,
};
