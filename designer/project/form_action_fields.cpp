// The action's member table and the exchange of runs of it.
#include "designer/project/form_action_fields.h"

#include "designer/project/record_io.h"

#include <array>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

// Turns member names into archive exchange, copying and clearing, so that record layouts can be
// written as lists of names. The macro makes the name and the member pointer from one token, so
// the two cannot disagree. The table keeps the entries in record order; fieldIndex finds a place
// in it by name, and the public functions then visit the pointer with code that fits the member's
// type. A run depends on the table order, while a list of single names follows the order of the
// list.
#define QV_FIELD(name) ActionField{#name, &CFormAction::name}

namespace {

// The order here is part of the file format. A new entry inside a run changes each layout whose
// run spans it, the older ones included, so those runs would have to be split around it.
const std::array kFields = {
    QV_FIELD(m_nKind), QV_FIELD(m_strCaption), QV_FIELD(m_nDisplayMode), QV_FIELD(m_nDisplaySource),
    QV_FIELD(m_nDisplayFile), QV_FIELD(m_nDisplayField), QV_FIELD(m_nDisplayVariable), QV_FIELD(m_nInputSource),
    QV_FIELD(m_nDateTimeFormat), QV_FIELD(m_nInputTarget), QV_FIELD(m_nInputVariable), QV_FIELD(m_nInputFile),
    QV_FIELD(m_nInputField), QV_FIELD(m_bInputLookup), QV_FIELD(m_bAutoScan), QV_FIELD(m_bReadConfirm),
    QV_FIELD(m_nInvalidLenAction), QV_FIELD(m_bInvalidLenMessage), QV_FIELD(m_strInvalidLenMessage),
    QV_FIELD(m_nInvalidLenForm), QV_FIELD(m_bBound), QV_FIELD(m_nMinLength), QV_FIELD(m_nMaxLength),
    QV_FIELD(m_bPrefix), QV_FIELD(m_bSuffix), QV_FIELD(m_strPrefix), QV_FIELD(m_strSuffix),
    QV_FIELD(m_nInitialType), QV_FIELD(m_strInitialText), QV_FIELD(m_nInitialFile), QV_FIELD(m_nInitialDetail),
    QV_FIELD(m_nInitialField), QV_FIELD(m_bFilter), QV_FIELD(m_abFilterField), QV_FIELD(m_anFilterVariable),
    QV_FIELD(m_bRecordFromVariable), QV_FIELD(m_bFieldFromVariable), QV_FIELD(m_nRecordNumber),
    QV_FIELD(m_nFieldNumber), QV_FIELD(m_nRecordVariable), QV_FIELD(m_nFieldVariable), QV_FIELD(m_nVariableDetail),
    QV_FIELD(m_nInitialVariable), QV_FIELD(m_bExtract), QV_FIELD(m_nExtractFrom), QV_FIELD(m_nExtractTo),
    QV_FIELD(m_bLockValue), QV_FIELD(m_bDataMagic), QV_FIELD(m_nDataMagic), QV_FIELD(m_nDataMagicProfile),
    QV_FIELD(m_nLookupFile), QV_FIELD(m_nLookupPosVariable), QV_FIELD(m_nLookupStart), QV_FIELD(m_nLookupExtra),
    QV_FIELD(m_abLookupKey), QV_FIELD(m_anLookupVariable), QV_FIELD(m_nResultKind), QV_FIELD(m_nResultVariable),
    QV_FIELD(m_nResultFile), QV_FIELD(m_nResultField), QV_FIELD(m_nOperand1Kind), QV_FIELD(m_nOperand1Variable),
    QV_FIELD(m_nOperand1File), QV_FIELD(m_nOperand1Field), QV_FIELD(m_nOperator), QV_FIELD(m_nOperand2Kind),
    QV_FIELD(m_strOperand2Constant), QV_FIELD(m_nOperand2Variable), QV_FIELD(m_nOperand2File),
    QV_FIELD(m_nOperand2Field), QV_FIELD(m_nVerifyVariable), QV_FIELD(m_nVerifyKind), QV_FIELD(m_strVerifyConstant),
    QV_FIELD(m_nVerifyVariable2), QV_FIELD(m_nVerifyFile), QV_FIELD(m_nVerifyField), QV_FIELD(m_bVerifyPart),
    QV_FIELD(m_nVerifyFrom), QV_FIELD(m_nVerifyTo), QV_FIELD(m_nRecordFile), QV_FIELD(m_abRecordKey),
    QV_FIELD(m_anRecordVariable), QV_FIELD(m_nLinkPort), QV_FIELD(m_nOutputSource), QV_FIELD(m_nOutputVariable),
    QV_FIELD(m_strOutputFile), QV_FIELD(m_bConvert), QV_FIELD(m_nConvertTable), QV_FIELD(m_nReadLength),
    QV_FIELD(m_nTimeout), QV_FIELD(m_nValue1Kind), QV_FIELD(m_nValue1Variable), QV_FIELD(m_nValue1File),
    QV_FIELD(m_nValue1Field), QV_FIELD(m_nCompareOperator), QV_FIELD(m_nValue2Kind), QV_FIELD(m_strValue2Constant),
    QV_FIELD(m_nValue2Variable), QV_FIELD(m_nValue2File), QV_FIELD(m_nValue2Field), QV_FIELD(m_nTagCallMode),
    QV_FIELD(m_nTagIdFormat), QV_FIELD(m_nTagKeyVariable), QV_FIELD(m_nTagFile), QV_FIELD(m_nTagSearchField),
    QV_FIELD(m_nTagIdField), QV_FIELD(m_bMultiTag), QV_FIELD(m_nTagBeep1), QV_FIELD(m_nTagBeep2),
    QV_FIELD(m_nTagBeep3), QV_FIELD(m_nTagStop), QV_FIELD(m_nTagLoop),
    // The tag list is stored here by the record itself; the branch members follow.
    QV_FIELD(m_nThenMode), QV_FIELD(m_nElseMode), QV_FIELD(m_nThenForm), QV_FIELD(m_nElseForm),
    QV_FIELD(m_nThenAction), QV_FIELD(m_nElseAction), QV_FIELD(m_bThenIndication), QV_FIELD(m_bElseIndication),
    QV_FIELD(m_bThenMessage), QV_FIELD(m_bElseMessage), QV_FIELD(m_strThenMessage), QV_FIELD(m_strElseMessage),
    QV_FIELD(m_nThenIndicationId), QV_FIELD(m_nElseIndicationId), QV_FIELD(m_bThenReserveDisplay),
    QV_FIELD(m_bElseReserveDisplay),
};

// Picks out the two per-field array types, which need element-wise exchange and fill instead of
// the single-value calls.
template <typename T>
constexpr bool isArray = std::is_same_v<T, CFormAction::Numbers> || std::is_same_v<T, CFormAction::Flags>;

// Gives the table position of a member name. The position serves both as the bound of a run and as
// the access to the member pointer.
size_t fieldIndex(std::string_view name)
{
    // Built at the first call and kept, so later lookups do not scan the table. The keys are views
    // of string literals, which live as long as the program.
    static const auto indexByName = [] {
        std::unordered_map<std::string_view, size_t> index;
        for (size_t i = 0; i < kFields.size(); ++i) index.emplace(kFields[i].name, i);
        return index;
    }();
    auto found = indexByName.find(name);
    // An unknown name is a mistake in the calling code and not in the file, hence
    // std::logic_error. It shows when the call runs, not when it is compiled.
    if (found == indexByName.end()) throw std::logic_error("no action member " + std::string(name));
    return found->second;
}

// The exchange functions all pass through here one member at a time, so a special case made here
// holds for the current and the older layouts.
void exchangeField(CArchive& ar, CFormAction& action, size_t index)
{
    // Looked up once, so that the test for each member is a comparison of two numbers and not of
    // strings.
    static const size_t outputFile = fieldIndex("m_strOutputFile");
    // The output file is a path and goes through ExchangePersonalPath in place of the plain string
    // exchange.
    if (index == outputFile) {
        ExchangePersonalPath(ar, action.m_strOutputFile);
        return;
    }
    const ActionField& field = kFields[index];
    // The lambda is compiled once for each pointer type of the variant, so value has the member's
    // real type and the array test is settled at compile time.
    std::visit(
        [&](auto member) {
            auto& value = action.*member;
            if constexpr (isArray<std::decay_t<decltype(value)>>)
                ExchangeArray(ar, value);
            else
                ar.Exchange(value);
        },
        field.member);
}

}  // namespace

// The span refers to the static table and stays valid for the whole run of the program.
std::span<const ActionField> ActionFields() { return kFields; }

// Both ends belong to the run: "m_nKind" to "m_nDisplayMode" are positions 0 to 2, three members.
// If last stands before first in the table, nothing is exchanged.
void ExchangeActionFields(CArchive& ar, CFormAction& action, std::string_view first, std::string_view last)
{
    for (size_t i = fieldIndex(first), end = fieldIndex(last); i <= end; ++i) exchangeField(ar, action, i);
}

// For members that do not stand side by side in the table or that a layout holds in another order.
// Members not named are not touched and take no space in the record.
void ExchangeNamedActionFields(CArchive& ar, CFormAction& action, std::span<const std::string_view> names)
{
    for (auto name : names) exchangeField(ar, action, fieldIndex(name));
}

void ExchangeBranchGroups(CArchive& ar, CFormAction& action)
{
    // Every action of every form exchanges these: their places are looked up once.
    static const auto indices = [] {
        // The result has the size of kBranchGroups, so a name added there is picked up without a
        // change here.
        std::array<size_t, kBranchGroups.size()> found{};
        for (size_t i = 0; i < kBranchGroups.size(); ++i) found[i] = fieldIndex(kBranchGroups[i]);
        return found;
    }();
    for (size_t index : indices) exchangeField(ar, action, index);
}

// Source and destination are read through the same member pointer, so the types always match and
// arrays are copied whole. If a name is unknown, the members named before it have already been
// copied.
void CopyActionFields(CFormAction& destination, const CFormAction& source,
                      std::initializer_list<std::string_view> names)
{
    for (auto name : names)
        std::visit([&](auto member) { destination.*member = source.*member; }, kFields[fieldIndex(name)].member);
}

void ZeroActionFields(CFormAction& action, std::initializer_list<std::string_view> names)
{
    for (auto name : names)
        std::visit(
            [&](auto member) {
                auto& value = action.*member;
                using T = std::decay_t<decltype(value)>;
                // The branches must be chosen at compile time: with a plain if, the fill call
                // would also have to compile for a number. For flag arrays the 0 means FALSE.
                if constexpr (isArray<T>)
                    value.fill(0);
                else if constexpr (std::is_same_v<T, CString>)
                    value.Empty();
                else
                    value = 0;
            },
            kFields[fieldIndex(name)].member);
}
