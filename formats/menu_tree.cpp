/*
 * Holds the menu tree as two flat constant arrays and has the compiler prove them consistent. A
 * record in MenuTable owns a run of neighbouring items, given by first_item and item_count, and an
 * item's action is either the number of the menu it opens or a code from 99 up. ItemAt turns a
 * menu and a 1-based position into an item, and IsValidSelection tells whether such a pair exists.
 * Adding an item means raising kItemCount, its menu's count and the first_item of each menu whose
 * run lies behind it; TreeIsSound refuses to compile a table left half changed.
 */
#include "formats/menu_tree.h"

namespace vx {

// Menu, title, first item, items, bar width, parent: as the tree table.
constexpr MenuRecord MenuTable[kMenuCount] = {
    /*  0 */ {"Main Menu",                         0,  8, 21,  0},
    /*  1 */ {"Hardware Information",             16, 11, 22,  0},
    /*  2 */ {"Disk Operating System",             8,  8, 22,  0},
    /*  3 */ {"Software Information",             27, 18, 23,  0},
    /*  4 */ {"Configure Colors",                 45,  5, 15,  0},
    /*  5 */ {"Overview of DOS",                  50,  9, 25,  2},
    /*  6 */ {"Internal Commands",                59,  7, 26,  2},
    /*  7 */ {"External Commands",                66,  5, 30,  2},
    /*  8 */ {"Hard Disk Drives",                 71,  9, 23,  1},
    /*  9 */ {"Printers",                         80,  8, 24,  1},
    /* 10 */ {"Monitors/Video",                   88, 11, 22,  1},
    /* 11 */ {"File Commands",                    99,  7, 22,  6},
    /* 12 */ {"Manipulating Directories",        106,  6, 22,  6},
    /* 13 */ {"Configuration Commands",          112, 11, 22,  6},
    /* 14 */ {"Other Commands",                  123, 13, 22,  6},
    /* 15 */ {"Basic External Commands",         136,  9, 22,  7},
    /* 16 */ {"Intermediate External Commands",  145, 16, 22,  7},
    /* 17 */ {"Advanced External Commands",      161, 16, 22,  7},
};

// Text, hot-key position, action; in ItemTable order, menu by menu.
constexpr MenuItem ItemTable[kItemCount] = {
    // Menu 0, "Main Menu" (items 0 to 7)
    {"Hardware information",            1, 1},
    {"Disk operating system",           1, 2},
    {"Software information",            1, 3},
    {"Resume prior session",            1, kActionResume},
    {"Configure colors",                1, 4},
    {"Keyboard Installation",           1, kActionTopic},
    {"Test selections",                 1, kActionTestQxt},
    {"Quit VX TUTOR",                   1, kActionQuit},
    // Menu 2, "Disk Operating System" (items 8 to 15)
    {"All topics in sequence",          1, kActionTopic},
    {"Overview of DOS",                 1, 5},
    {"DOS startup process",             1, kActionTopic},
    {"Internal commands",               1, 6},
    {"Batch commands",                  1, kActionTopic},
    {"External commands",               1, 7},
    {"Tests (DOS)",                     1, kActionTestDos},
    {"Main Menu",                       1, 0},
    // Menu 1, "Hardware Information" (items 16 to 26)
    {"All topics in sequence",          1, kActionTopic},
    {"Introduction",                    1, kActionTopic},
    {"Keyboard",                        1, kActionTopic},
    {"Floppy disk drives",              1, kActionTopic},
    {"Hard disk drives",                1, 8},
    {"Printers",                        1, 9},
    {"Video/monitors",                  1, 10},
    {"Extra peripherals",               1, kActionTopic},
    {"Safety",                          1, kActionTopic},
    {"Tests (hardware)",                1, kActionTestHardware},
    {"Main menu",                       1, 0},
    // Menu 3, "Software Information" (items 27 to 44)
    {"All topics in sequence",          1, kActionTopic},
    {"Introduction",                    1, kActionTopic},
    {"Law",                             1, kActionTopic},
    {"Operating system",                1, kActionTopic},
    {"Programming",                     1, kActionTopic},
    {"Word processing",                 1, kActionTopic},
    {"Business",                        1, kActionTopic},
    {"Financial",                       1, kActionTopic},
    {"Communications",                  1, kActionTopic},
    {"Education",                       1, kActionTopic},
    {"Utilities",                       1, kActionTopic},
    {"Desktop publishing",              1, kActionTopic},
    {"CAD/CAM",                         4, kActionTopic},
    {"aRtificial intellegence",         2, kActionTopic},
    {"Games",                           1, kActionTopic},
    {"Summary",                         1, kActionTopic},
    {"Tests (software)",                1, kActionTestSoftware},
    {"Main menu",                       1, 0},
    // Menu 4, "Configure Colors" (items 45 to 49)
    {"Text color",                      1, kActionColorSetup},
    {"Selection color",                 1, kActionColorSetup},
    {"Cursor color",                    1, kActionColorSetup},
    {"Glossary color",                  1, kActionColorSetup},
    {"Main menu",                       1, 0},
    // Menu 5, "Overview of DOS" (items 50 to 58)
    {"All topics in sequence",          1, kActionTopic},
    {"Introduction",                    1, kActionTopic},
    {"Basics of DOS",                   1, kActionTopic},
    {"Organization of DOS",             1, kActionTopic},
    {"Partitions and Drives",           1, kActionTopic},
    {"Files",                           1, kActionTopic},
    {"Understanding directories",       1, kActionTopic},
    {"Command overview",                1, kActionTopic},
    {"Disk operating system menu",      1, 2},
    // Menu 6, "Internal Commands" (items 59 to 65)
    {"All topics in sequence",          1, kActionTopic},
    {"Introduction",                    1, kActionTopic},
    {"File commands",                   1, 11},
    {"Manipulating directories",        1, 12},
    {"Configuration commands",          1, 13},
    {"Other commands",                  1, 14},
    {"Disk operating system menu",      1, 2},
    // Menu 7, "External Commands" (items 66 to 70)
    {"All topics in sequence",          1, kActionTopic},
    {"Basic external commands",         1, 15},
    {"Intermediate external commands",  1, 16},
    {"adVanced external commands",      3, 17},
    {"Disk operating system menu",      1, 2},
    // Menu 8, "Hard Disk Drives" (items 71 to 79)
    {"All topics in sequence",          1, kActionTopic},
    {"Introduction",                    1, kActionTopic},
    {"Overview",                        1, kActionTopic},
    {"Physical information",            1, kActionTopic},
    {"Technical information",           1, kActionTopic},
    {"Miscellaneous",                   1, kActionTopic},
    {"Standards in hard disks",         1, kActionTopic},
    {"Disk safety",                     1, kActionTopic},
    {"Hardware menu",                   1, 1},
    // Menu 9, "Printers" (items 80 to 87)
    {"All topics in sequence",          1, kActionTopic},
    {"Introduction",                    1, kActionTopic},
    {"Physical specifications",         1, kActionTopic},
    {"Technical specifications",        1, kActionTopic},
    {"Categories",                      1, kActionTopic},
    {"Extra features",                  1, kActionTopic},
    {"Summary",                         1, kActionTopic},
    {"Hardware menu",                   1, 1},
    // Menu 10, "Monitors/Video" (items 88 to 98)
    {"All topics in sequence",          1, kActionTopic},
    {"Introduction",                    1, kActionTopic},
    {"Video adaptors",                  1, kActionTopic},
    {"Formats",                         1, kActionTopic},
    {"Display monitors",                1, kActionTopic},
    {"Monitor design",                  1, kActionTopic},
    {"Operations of a monitor",         1, kActionTopic},
    {"Compatibility",                   1, kActionTopic},
    {"New technology",                  1, kActionTopic},
    {"Summary",                         1, kActionTopic},
    {"Hardware menu",                   1, 1},
    // Menu 11, "File Commands" (items 99 to 105)
    {"All topics in sequence",          1, kActionTopic},
    {"cOpy",                            2, kActionTopic},
    {"Dir",                             1, kActionTopic},
    {"Erase, del",                      1, kActionTopic},
    {"Rename, ren",                     1, kActionTopic},
    {"Verify",                          1, kActionTopic},
    {"Internal commands menu",          1, 6},
    // Menu 12, "Manipulating Directories" (items 106 to 111)
    {"All topics in sequence",          1, kActionTopic},
    {"cHdir, cd",                       2, kActionTopic},
    {"Mkdir, md",                       1, kActionTopic},
    {"Path",                            1, kActionTopic},
    {"Rmdir, rd",                       1, kActionTopic},
    {"Internal commands menu",          1, 6},
    // Menu 13, "Configuration Commands" (items 112 to 122)
    {"All topics in sequence",          1, kActionTopic},
    {"iNtroduction",                    2, kActionTopic},
    {"Buffers",                         1, kActionTopic},
    {"cOuntry",                         2, kActionTopic},
    {"Device",                          1, kActionTopic},
    {"Fcbs",                            1, kActionTopic},
    {"fiLes",                           3, kActionTopic},
    {"lastdRive",                       6, kActionTopic},
    {"Shell",                           1, kActionTopic},
    {"sTacks",                          2, kActionTopic},
    {"Internal commands menu",          1, 6},
    // Menu 14, "Other Commands" (items 123 to 135)
    {"All topics in sequence",          1, kActionTopic},
    {"Break",                           1, kActionTopic},
    {"cHcp",                            2, kActionTopic},
    {"cLs",                             2, kActionTopic},
    {"cTty",                            2, kActionTopic},
    {"Date",                            1, kActionTopic},
    {"Prompt",                          1, kActionTopic},
    {"Set",                             1, kActionTopic},
    {"tiMe",                            3, kActionTopic},
    {"tYpe",                            2, kActionTopic},
    {"Ver",                             1, kActionTopic},
    {"vOl",                             2, kActionTopic},
    {"Internal commands menu",          1, 6},
    // Menu 15, "Basic External Commands" (items 136 to 144)
    {"All topics in sequence",          1, kActionTopic},
    {"Introduction",                    1, kActionTopic},
    {"Chkdsk",                          1, kActionTopic},
    {"diskcoMp",                        7, kActionTopic},
    {"diskcoPy",                        7, kActionTopic},
    {"Format",                          1, kActionTopic},
    {"Label",                           1, kActionTopic},
    {"pRint",                           2, kActionTopic},
    {"External commands menu",          1, 7},
    // Menu 16, "Intermediate External Commands" (items 145 to 160)
    {"All topics in sequence",          1, kActionTopic},
    {"Backup",                          1, kActionTopic},
    {"Comp",                            1, kActionTopic},
    {"edLin",                           3, kActionTopic},
    {"Fdisk",                           1, kActionTopic},
    {"fInd",                            2, kActionTopic},
    {"Graphics",                        1, kActionTopic},
    {"moDe",                            3, kActionTopic},
    {"More",                            1, kActionTopic},
    {"Restore",                         1, kActionTopic},
    {"Share",                           1, kActionTopic},
    {"sOrt",                            2, kActionTopic},
    {"sYs",                             2, kActionTopic},
    {"Tree",                            1, kActionTopic},
    {"Xcopy",                           1, kActionTopic},
    {"External commands menu",          1, 7},
    // Menu 17, "Advanced External Commands" (items 161 to 176)
    {"All topics in sequence",          1, kActionTopic},
    {"aPpend",                          2, kActionTopic},
    {"assIgn",                          4, kActionTopic},
    {"aTtrib",                          2, kActionTopic},
    {"eXe2bin",                         2, kActionTopic},
    {"Fastopen",                        1, kActionTopic},
    {"Graftabl",                        1, kActionTopic},
    {"Join",                            1, kActionTopic},
    {"Keyb",                            1, kActionTopic},
    {"Link",                            1, kActionTopic},
    {"Nlsfunc",                         1, kActionTopic},
    {"reCover",                         3, kActionTopic},
    {"Replace",                         1, kActionTopic},
    {"Select",                          1, kActionTopic},
    {"suBst",                           3, kActionTopic},
    {"External commands menu",          1, 7},
};

// The array is declared with kItemCount elements, so this pins that constant to 177 and does not
// count the rows written above. A row too many is a compile error in itself. A row too few leaves
// a zero-filled item at the end, which TreeIsSound catches by its hot-key position of 0.
static_assert(sizeof(ItemTable) / sizeof(ItemTable[0]) == 177);

namespace {

// Counts by hand because the standard strlen is not constexpr, while TreeIsSound has to run in the
// compiler. The text must not be null. "CAD/CAM" gives 7, which is also the highest 1-based
// hot-key position that text allows.
constexpr int Length(const char* text) {
  int n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

// The menu loop and the topic tables rely on these: 5 to 18 items a menu,
// every item in exactly one menu, hot keys inside their texts, parents and
// submenu actions naming real menus.
constexpr bool TreeIsSound() {
  // One flag per item, set when a menu claims it. The runs need not lie in menu order, as menu 2
  // holds items 8 to 15 and menu 1 items 16 to 26, so comparing each menu with the one before
  // would not do.
  bool owned[kItemCount] = {};
  for (const MenuRecord& menu : MenuTable) {
    // Menus 4 and 7 sit at the lower limit with 5 items, and menu 3 is the longest with 18. A
    // record missing from MenuTable would be zero-filled and fail here with a count of 0.
    if (menu.item_count < 5 || menu.item_count > kMaxItems) return false;
    // Menu 0 is its own parent, so the number is a real index for the root as well. In every other
    // menu the last item opens the same menu that parent names, as in menu 8, where both are 1.
    // Nothing here compares the two, so change them together.
    if (menu.parent < 0 || menu.parent >= kMenuCount) return false;
    // Has to come before the loop, which uses these numbers as indexes into owned and ItemTable.
    // The end is exclusive: menu 17 gives 161 + 16 = 177, equal to kItemCount, and passes.
    if (menu.first_item + menu.item_count > kItemCount) return false;
    for (int i = menu.first_item; i < menu.first_item + menu.item_count; ++i) {
      // An item claimed twice means two runs overlap. If menu 1 began at 15 instead of 16, item 15
      // would be marked by menu 1 and then met again as the last item of menu 2.
      if (owned[i]) return false;
      owned[i] = true;
      const MenuItem& item = ItemTable[i];
      // Positions count from 1, so the length itself is still allowed: "lastdRive" with 6 points
      // at the R of a 9-character text. The lower bound is tested first, so a zero-filled item is
      // refused before Length would follow its null text.
      if (item.hot_key_position < 1 || item.hot_key_position > Length(item.text)) return false;
      // Below 99, the lowest of the named action codes, an action is a menu number and must index
      // MenuTable, so 18 to 98 are refused. Values from 99 up pass without being compared with
      // ActionCode. A new code below 99 would be taken for a menu here.
      if (item.action < 99 && item.action >= kMenuCount) return false;
    }
  }
  // The loop above finds overlaps, this one gaps. With a count of 15 in menu 17, for example, item
  // 176 would belong to no menu and could not be reached by ItemAt with a valid position.
  for (bool o : owned)
    if (!o) return false;
  return true;
}
// Runs the whole check during compilation, which is why both tables are constexpr and not merely
// const. It costs nothing at run time. The failure does not say which menu or item broke a rule,
// since the function returns only a bool.
static_assert(TreeIsSound());

}  // namespace

// Neither argument is checked, so the pair must be one that IsValidSelection accepts. Position 12
// of menu 1, which has 11 items, would silently give item 27, the first of menu 3.
const MenuItem& ItemAt(int menu, int position) {
  // Subtracting 1 turns the 1-based position into an offset within the run: menu 1, position 5 is
  // 16 + 5 - 1 = 20, "Hard disk drives", whose action opens menu 8.
  return ItemTable[MenuTable[menu].first_item + position - 1];
}

// Takes the selection as 64 bits and compares it at that width, so a huge number is refused rather
// than cut down to one that happens to fit.
bool IsValidSelection(int menu, int64_t selection) {
  // The menu is tested first because the last comparison reads MenuTable with it. For menu 4,
  // selections 1 to 5 pass, while 0 and 6 do not.
  return menu >= 0 && menu < kMenuCount && selection >= 1 && selection <= MenuTable[menu].item_count;
}

}  // namespace vx
