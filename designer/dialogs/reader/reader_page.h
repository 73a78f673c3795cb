// CReaderPage: one page of the reader settings sheet, built from its row of a description
// table: the controls, where each one's value lives in the block, and how it is shown.
// The page copies its values from the block when constructed and writes them back only on
// the sheet's OK, so a page never shown leaves its part of the block as it was.
#pragma once

#include "platform/archive/cstring.h"
#include "platform/types/types.h"
#include "platform/ui/property_sheet.h"

#include <span>
#include <vector>

enum class FieldKind { Check, List, Number, Text };

// What a list shows for a stored value that none of its items stores.
enum class UnknownValue { NoItem, FirstItem, LastItem };

struct ReaderField {
    FieldKind kind = FieldKind::List;
    int id = 0;
    const char* label = "";
    size_t offset = 0;                        // bytes from the start of the page's record or slice
    std::span<const char* const> items = {};  // List
    std::span<const LONG> codes = {};         // List: the value each item stores; empty: its index
    UnknownValue unknown = UnknownValue::NoItem;
    int minValue = 0, maxValue = 0;           // Number
    int width = 0;                            // Text: bytes of the field
    bool wholeWidth = false;                  // Text: shown byte by byte, a zero included
    const char* note = nullptr;               // after the control, as "(0.1 sec.)"
    int enabledBy = 0;                        // a list whose "Enable" enables this control
    const char* group = nullptr;              // starts a framed group of that caption
    bool newColumn = false;                   // starts a new column of the page
};

struct ReaderPageRow {
    int templateId = 0;
    const char* caption = "";
    size_t offset = 0;  // bytes from the start of the block
    std::vector<ReaderField> fields;
};

class CReaderPage : public CPropertyPage {
public:
    // block: the whole working block the row's offsets count from.
    CReaderPage(const ReaderPageRow& row, std::span<BYTE> block);

    const ReaderPageRow& Row() const { return row; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    std::span<BYTE> field(const ReaderField& field) const;
    void onEnablingList();

    const ReaderPageRow& row;
    std::span<BYTE> block;
    std::vector<int> values;  // per field: check, list item, number
    std::vector<CString> texts;  // per field: escape text
};

// The page's dialog template, laid out from its fields; made once per row and kept.
const DialogTemplate& ReaderPageTemplate(const ReaderPageRow& row);
