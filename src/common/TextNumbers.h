// Every text number the system's code asks for, by text group. The English library
// (lang\reszdl20.dll) must hold each one, since every other language falls back on it; a test
// walks this table, and finds the numbers the sources name as text constants in it. Whoever
// makes code ask for a new number adds it here and its English text to the library.
#pragma once

#include <span>
#include <string_view>

namespace common {

// The designer's dialogs, its ERP calls and its template writers.
inline constexpr long kMarrowbyTexts[] = {
    103, 104, 105, 106, 107, 108, 109, 110, 113, 114, 115, 118, 119, 120, 121, 122, 123,  124,
    125, 127, 133, 134, 135, 136, 137, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153,  155,
    157, 158, 159, 161, 162, 163, 164, 165, 166, 167, 169, 174, 175, 176, 177, 183, 185,  186,
    187, 189, 190, 192, 193, 194, 201, 202, 205, 206, 207, 210, 211, 213, 214, 215, 216,  217,
    218, 219, 220, 221, 222, 225, 226, 227, 230, 234, 235, 236, 237, 238, 239, 240, 241,  300,
    301, 302, 303, 304, 305, 306, 308, 309, 310, 311, 312, 313, 320, 321, 322, 323, 324,  325,
    326, 327, 328, 329, 334, 335, 337, 338, 339, 340, 341, 342, 343, 344, 345, 346, 347,  349,
    410, 411, 412, 413, 414, 415, 420, 421, 422, 426, 427, 428, 430, 431, 432, 434, 435,  440,
    442, 445, 446, 447, 448, 449, 450, 451, 452, 455, 456, 458, 460, 462, 463, 466, 467,  470,
    471, 480, 482, 483, 484, 485, 500, 501, 503, 600, 601, 602, 603, 604, 605, 606, 1101, 1130};
// The designer's template list and delete dialog.
inline constexpr long kTemplateListTexts[] = {423, 424, 472, 473, 475, 491, 492, 493, 494, 607};
// The ERP connection's messages, in the groups of the other deliverables that open one.
inline constexpr long kErpConnectionTexts[] = {500, 501, 503};
// The Excel menu library's texts: its question title, the retrieve question, the save questions
// before a template is tested or published, the field-fetching bar and its entries, the test
// workbook's bar and File entry, a test workbook's template not found, the add-in's cell texts, and
// the new-workbook dialog's texts; its title is also the one under which its template-header read
// shows errors.
inline constexpr long kKnobworkTexts[] = {50,  150, 151, 152, 201, 202, 203, 204, 205,
                                          206, 207, 250, 251, 252, 253, 254, 300, 301,
                                          302, 350, 351, 352, 353, 400, 401, 402};
// The workbook server's progress window and document creation, its value of a field the ERP did
// not send, its retrieve and undo, the workbook save with its disclaimer and its error list, and
// its ERP connection.
inline constexpr long kCellbarrowTexts[] = {101, 102,  105,  107,  108,  110,  111, 112, 113, 114,
                                            115, 117,  118,  119,  120,  121,  122, 123, 124, 126,
                                            127, 129,  200,  201,  202,  203,  205, 206, 500, 501,
                                            503, 1120, 1121, 1122, 1123, 1124, 1125};
// The document generator's start-up, progress window, document fill and value of a field the ERP
// did not send, and its ERP connection.
inline constexpr long kPapermintTexts[] = {101, 102, 103, 104, 105, 108, 500, 501, 503};
// The template field-list validator's boxes: its title, Word or Excel not starting, the field list
// not read, no ERP context, and an error of the ERP bridge.
inline constexpr long kToolhavenTexts[] = {100, 101, 102, 105, 108, 501, 502};

// The language switch: its window, its messages, its log's application names and reasons, the
// language names, the captions its renaming names in failure lines; the log viewer and the About
// window it shares with the template upgrade.
inline constexpr long kGlossendTexts[] = {
    1,   2,   3,   4,   10,  11,  12,  13,  15,  16,  17,  18,  20,  21,  22,  23,
    30,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  110, 111,
    112, 113, 120, 124, 125, 126, 127, 138, 139, 140, 141, 145, 171, 172, 178, 301,
    302, 310, 311, 312, 313, 314, 315, 316, 340, 341, 342, 345, 346, 348, 349, 350,
    351, 352, 353, 354, 400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411,
    412, 413, 414, 415, 950, 951, 953, 954, 960, 961, 962, 963, 964, 966, 967, 968};
// The template upgrade's window, its log viewer and About window.
inline constexpr long kRewendleTexts[] = {
    101, 105, 106, 107, 110, 111, 112, 113, 120, 121, 124, 125, 126, 127, 130, 137, 138, 140,
    141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 152, 165, 166, 167, 168, 170, 171, 172,
    173, 174, 175, 176, 177, 178, 190, 950, 951, 960, 961, 962, 963, 964, 966, 967, 968};

struct TextsInUse {
  std::string_view group;
  std::span<const long> numbers;
};

inline constexpr TextsInUse kTextsInUse[] = {
    {"GetMarrowby", kMarrowbyTexts},
    {"GetMarrowby", kTemplateListTexts},  // kept apart: one more group of the designer's texts
    {"GetCellbarrow", kCellbarrowTexts},
    {"GetKnobwork", kErpConnectionTexts},
    {"GetKnobwork", kKnobworkTexts},
    {"GetPapermint", kPapermintTexts},
    {"GetPrestow", kGlossendTexts},
    {"GetPrestow", kRewendleTexts},
    {"GetUtilities", kToolhavenTexts},
};

}  // namespace common
