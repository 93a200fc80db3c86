// The templates of the Custom Properties and Paper Config dialogs in the
// module's language: caption, font, size and every control's id, class,
// style and text, and a layout in which the controls stay inside the dialog
// and clear of each other.
#include "resources/dialog_templates.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "texts_language.h"
#include "winuser.h"

namespace {

// English, Italian, Spanish.
using LanguageTexts = std::array<const wchar_t*, 3>;

// Maps the module's language code to an index into LanguageTexts: "en" gives 0, "it" gives 1, and
// any other code gives 2, the Spanish entry.
std::size_t language() {
    const std::string name = texts_language();
    return name == "en" ? 0 : name == "it" ? 1 : 2;
}

// One expected control, listed in template order; text holds one string for each language, and
// language() picks which one applies.
struct Control {
    int id;
    const wchar_t* class_name;
    DWORD style;
    LanguageTexts text;
};

// Every control, whatever its kind, carries at least the child and visible bits.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
// The low four bits of a button style choose its kind. A group box is 0x7, and expect_layout tests
// for exactly that value.
constexpr DWORD kGroup = kShown | 0x7;                                      // BS_GROUPBOX
constexpr DWORD kCheck = kShown | WS_TABSTOP | 0x3;                         // BS_AUTOCHECKBOX
constexpr DWORD kRadio = kShown | 0x9;                                      // BS_AUTORADIOBUTTON
constexpr DWORD kButton = kShown | WS_TABSTOP;                              // BS_PUSHBUTTON
// The default push button differs from kButton only in the low bit, so OK must be the only control
// built with it.
constexpr DWORD kDefaultButton = kShown | WS_TABSTOP | 0x1;                 // BS_DEFPUSHBUTTON
constexpr DWORD kText = kShown;                                             // SS_LEFT
constexpr DWORD kRightText = kShown | 0x2;                                  // SS_RIGHT
constexpr DWORD kList = kShown | WS_TABSTOP | 0x00200000 | 0x3;             // WS_VSCROLL, CBS_DROPDOWNLIST
// The colour lists add owner drawing and stored strings to the plain drop-down list.
constexpr DWORD kColorList = kList | 0x10 | 0x200;                          // CBS_OWNERDRAWFIXED, CBS_HASSTRINGS
constexpr DWORD kEdit = kShown | WS_TABSTOP | WS_BORDER | 0x80;             // ES_AUTOHSCROLL
// TBS_HORZ and TBS_BOTTOM are both zero bits, so a plain track bar has only the shown and tab-stop
// bits.
constexpr DWORD kPlainTrackBar = kShown | WS_TABSTOP;                       // TBS_HORZ, TBS_BOTTOM
constexpr DWORD kTicked = kPlainTrackBar | 0x1;                             // TBS_AUTOTICKS
// Styles are compared with ==, so a template that sets any extra bit fails the comparison.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | 0x80 | 0x40;  // DS_MODALFRAME, DS_SETFONT

// The order here must match the template item for item, because expect_template compares by index.
// An id of -1 marks labels and group boxes that code never addresses.
const Control kCustomPropertiesControls[] = {
    {-1,
     L"BUTTON",
     kGroup,
     {L"Print Color Conversion", L"Stampa conversione colore", L"Conversi\u00f3n del color de impresi\u00f3n"}},
    {1001,
     L"BUTTON",
     kCheck,
     {L"Apply Color Conversion", L"Applica conversione colore", L"Aplicar Conversi\u00f3n del Color"}},
    {1005, L"BUTTON", kCheck, {L"Convert all to black", L"Converti tutto al nero", L"Convertir todo a negro"}},
    {-1, L"BUTTON", kGroup, {L"Substitution", L"Sostituzione", L"Sustituci\u00f3n"}},
    {-1, L"STATIC", kText, {L"Original Screen Color", L"Colori originali schermo", L"Color de Pantalla Original"}},
    {-1, L"STATIC", kText, {L"Print Converted Color", L"Stampa colori convertiti", L"Imprimir Color Convertido"}},
    {1021, L"BUTTON", kCheck, {L"Apply", L"Applica", L"Aplicar"}},
    {1004, L"COMBOBOX", kColorList, {L"", L"", L""}},
    {-1, L"STATIC", kText, {L"->", L"->", L"->"}},
    {1008, L"COMBOBOX", kColorList, {L"", L"", L""}},
    {1022, L"BUTTON", kCheck, {L"Apply", L"Applica", L"Aplicar"}},
    {1006, L"COMBOBOX", kColorList, {L"", L"", L""}},
    {-1, L"STATIC", kText, {L"->", L"->", L"->"}},
    {1009, L"COMBOBOX", kColorList, {L"", L"", L""}},
    {1023, L"BUTTON", kCheck, {L"Apply", L"Applica", L"Aplicar"}},
    {1007, L"COMBOBOX", kColorList, {L"", L"", L""}},
    {-1, L"STATIC", kText, {L"->", L"->", L"->"}},
    {1010, L"COMBOBOX", kColorList, {L"", L"", L""}},
    {-1, L"BUTTON", kGroup, {L"Print settings", L"Settagio stampa", L"Ajustes Impresi\u00f3n"}},
    {1036, L"BUTTON", kGroup, {L"Cartridge Option", L"Opzione cartucce", L"Opci\u00f3n Cartucho"}},
    {1037, L"BUTTON", kRadio | WS_GROUP | WS_TABSTOP, {L"Photo Black", L"Photo Black", L"Photo Black"}},
    {1038, L"BUTTON", kRadio, {L"Matte Black", L"Matte Black", L"Matte Black"}},
    {1026, L"STATIC", kText | WS_GROUP, {L"Paper Type", L"Tipo carta", L"Tipo Papel"}},
    {1002, L"COMBOBOX", kList, {L"", L"", L""}},
    {1028, L"BUTTON", kCheck, {L"Bidirectional Printing", L"Stampa bidirezionale", L"Impresi\u00f3n Bidireccional"}},
    {1035, L"BUTTON", kGroup, {L"Mode Settings", L"Modo Settaggio", L"Modo Ajustes"}},
    {1031,
     L"STATIC",
     kText,
     {L"Quality Selection; High", L"Selezione Qualit\u00e0; Veloce", L"Selecci\u00f3n Calidad; Alta"}},
    {1011, L"COMBOBOX", kList, {L"", L"", L""}},
    {1032, L"BUTTON", kButton, {L"Paper Config...", L"Configurazione carta...", L"Config Papel..."}},
    {1027, L"STATIC", kText, {L"Gamma", L"Gamma", L"Gama"}},
    {1012, L"COMBOBOX", kList, {L"", L"", L""}},
    {1033, L"BUTTON", kButton, {L"Import...", L"Import...", L"Importar..."}},
    {1034, L"BUTTON", kButton, {L"Export...", L"Esporta...", L"Exportar..."}},
    {1, L"BUTTON", kDefaultButton, {L"OK", L"OK", L"Aceptar"}},
    {2, L"BUTTON", kButton, {L"Cancel", L"Cancella", L"Cancelar"}},
    {1003, L"BUTTON", kButton, {L"Help", L"Aiuto", L"Ayuda"}},
};

// Paper Config controls in template order. The track bars keep the text "Slider1" in every
// language.
const Control kPaperConfigControls[] = {
    {-1, L"BUTTON", kGroup, {L"Color Density", L"Densit\u00e0 Colore", L"Densidad de Color"}},
    {1034, L"msctls_trackbar32", kTicked, {L"Slider1", L"Slider1", L"Slider1"}},
    {-1, L"STATIC", kText, {L"-50", L"-50", L"-50"}},
    {-1, L"STATIC", kRightText, {L"50", L"50", L"50"}},
    {1036, L"EDIT", kEdit, {L"", L"", L""}},
    {-1, L"STATIC", kText, {L"(%)", L"(%)", L"(%)"}},
    {-1,
     L"BUTTON",
     kGroup,
     {L"Drying Time Per Head Pass", L"Tempo asciugatura per passata testina", L"Tiempo secado por pasada del cabezal"}},
    {1038, L"msctls_trackbar32", kPlainTrackBar, {L"Slider1", L"Slider1", L"Slider1"}},
    {-1, L"STATIC", kText, {L"0", L"0", L"0"}},
    {-1, L"STATIC", kRightText, {L"50", L"50", L"50"}},
    {1037, L"EDIT", kEdit, {L"", L"", L""}},
    {-1, L"STATIC", kText, {L"(0.1sec.)", L"(0.1sec.)", L"(0.1 seg)"}},
    {-1,
     L"BUTTON",
     kGroup,
     {L"Paper Feed Adjustment", L"Regolazione trascinamento carta", L"Ajuste Alimentaci\u00f3n Papel"}},
    {1039, L"msctls_trackbar32", kTicked, {L"Slider1", L"Slider1", L"Slider1"}},
    {-1, L"STATIC", kText, {L"-70", L"-70", L"-70"}},
    {-1, L"STATIC", kRightText, {L"70", L"70", L"70"}},
    {1035, L"EDIT", kEdit, {L"", L"", L""}},
    {-1, L"STATIC", kText, {L"(0.01%)", L"(0.01%)", L"(0.01%)"}},
    {-1, L"BUTTON", kGroup, {L"Paper Thickness", L"Spessore carta", L"Grosor Papel"}},
    {1033, L"EDIT", kEdit, {L"", L"", L""}},
    {-1, L"STATIC", kText, {L"(0.1mm)", L"(0.1mm)", L"(0.1mm)"}},
    {-1, L"BUTTON", kGroup, {L"Paper Suction", L"Suzione carta", L"Succi\u00f3n del Papel"}},
    {1040, L"msctls_trackbar32", kTicked, {L"Slider1", L"Slider1", L"Slider1"}},
    {-1,
     L"STATIC",
     kText,
     {L"Standard   -1     -2     -3      -4", L"Standard  -1      -2      -3       -4",
      L"Est\u00e1ndar  -1      -2      -3       -4"}},
    {-1, L"BUTTON", kGroup, {L"Cut Method", L"Metodo taglio", L"M\u00e9todo de Corte"}},
    {1032, L"COMBOBOX", kList, {L"", L"", L""}},
    {-1, L"BUTTON", kGroup, {L"Platen Gap", L"Platen Gap", L"Separaci\u00f3n Cabezal"}},
    {1041, L"COMBOBOX", kList, {L"", L"", L""}},
    {1031, L"BUTTON", kButton, {L"Reset To Defaults", L"Reset a valori default", L"Volver a valores por defecto"}},
    {1, L"BUTTON", kDefaultButton, {L"OK", L"OK", L"Aceptar"}},
    {2, L"BUTTON", kButton, {L"Cancel", L"Cancella", L"Cancelar"}},
};

// N is deduced from the size of the array, so adding a control here also requires the template's
// item_count to grow.
template <std::size_t N>
void expect_template(const DIALOG_RESOURCE& dialog, UINT id, const LanguageTexts& caption, short width, short height,
                     const Control (&expected)[N]) {
    EXPECT_EQ(dialog.id, id);
    // The caption is picked by the same language index as the control texts, so the caption and
    // every text come from one language.
    EXPECT_STREQ(dialog.caption, caption[language()]);
    EXPECT_STREQ(dialog.font_name, L"MS Sans Serif");
    EXPECT_EQ(dialog.font_size, 9);
    EXPECT_EQ(dialog.style, kModal);
    EXPECT_EQ(dialog.width, width);
    EXPECT_EQ(dialog.height, height);
    // ASSERT stops the test before the loop indexes items that the template may not have when the
    // counts differ.
    ASSERT_EQ(dialog.item_count, N);
    for (std::size_t i = 0; i < N; ++i) {
        const DIALOG_ITEM& item = dialog.items[i];
        SCOPED_TRACE(testing::Message() << "control " << i << ", id " << expected[i].id);
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_STREQ(item.class_name, expected[i].class_name);
        EXPECT_EQ(item.style, expected[i].style);
        EXPECT_STREQ(item.text, expected[i].text[language()]);
        // No control in either template may carry an image.
        EXPECT_EQ(item.image, 0u);
    }
}

// The part of a control that shows: a closed drop-down list is one line high.
struct Box {
    // Dialog units, with the right and bottom edges excluded from the box.
    int left, top, right, bottom;
};
// A combo box's template height includes its dropped list, so only 12 units are counted. For
// example, y 100 with height 80 gives a bottom of 112.
Box shown_box(const DIALOG_ITEM& item) {
    const bool list = std::wstring(item.class_name) == L"COMBOBOX";
    return {item.x, item.y, item.x + item.width, item.y + (list ? 12 : item.height)};
}

// Because the boxes are half-open, boxes that only touch do not overlap: a box ending at right 50
// and one starting at left 50 pass.
bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every control inside the dialog (a drop-down list closed; its dropped list
// may reach beyond); no two controls other than group boxes overlap.
void expect_layout(const DIALOG_RESOURCE& dialog) {
    std::vector<Box> placed;
    for (std::size_t i = 0; i < dialog.item_count; ++i) {
        const DIALOG_ITEM& item = dialog.items[i];
        SCOPED_TRACE(testing::Message() << "control " << i << ", id " << item.id);
        const Box box = shown_box(item);
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        // The right edge is the same for the item and its box. The bottom uses the shown box, so a
        // dropped list may reach past the dialog.
        EXPECT_LE(item.x + item.width, dialog.width);
        EXPECT_LE(box.bottom, dialog.height);
        // Group boxes are skipped entirely. They are neither checked nor added, because they
        // enclose the controls inside them.
        if ((item.style & 0xF) == 0x7 && std::wstring(item.class_name) == L"BUTTON") continue;
        // Each control is checked against every earlier control that is not a group box, so any
        // overlapping pair is reported once.
        for (const Box& other : placed) EXPECT_FALSE(overlap(box, other));
        placed.push_back(box);
    }
}

// 323 × 275 is the dialog's size in dialog units; the layout check keeps every control within it.
TEST(DialogTemplates, CustomPropertiesHoldsItsControlsInTheModulesLanguage) {
    expect_template(kCustomPropertiesTemplate, 101,
                    LanguageTexts{L"VARNO Custom Properties", L"Propriet\u00e0 Personalizzate VARNO",
                                  L"Propiedades Personalizadas VARNO"},
                    323, 275, kCustomPropertiesControls);
    // The layout is checked after the contents, so a count mismatch stops the test before this
    // line.
    expect_layout(kCustomPropertiesTemplate);
}

TEST(DialogTemplates, PaperConfigHoldsItsControlsInTheModulesLanguage) {
    // 219 × 362 is the Paper Config dialog's size in dialog units, taller than it is wide.
    expect_template(kPaperConfigTemplate, 133, LanguageTexts{L"Paper Config", L"Configurazione carta", L"Config Papel"},
                    219, 362, kPaperConfigControls);
    expect_layout(kPaperConfigTemplate);
}

}  // namespace
