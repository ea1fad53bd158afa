#pragma once
// Search style of the word-search lookup dialogs.
enum pgStyle {
    pgSingle = 0,      // browse only: no search panel, no search command; sort and pick still work
    pgWordSearch = 1,  // the search panel is shown and the typed word filters the rows
};
