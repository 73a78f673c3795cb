// The action's stored members as a table in record order, so the current and every older
// record layout is written as runs of this table ("first .. last"), not as copied code.
#pragma once

#include "designer/project/form_action.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>
#include <variant>

struct ActionField {
    using Member = std::variant<DWORD CFormAction::*, LONG CFormAction::*, CString CFormAction::*,
                                CFormAction::Numbers CFormAction::*, CFormAction::Flags CFormAction::*>;
    std::string_view name;
    Member member;
};

// Every stored member in the order of the member table; the branch members last.
std::span<const ActionField> ActionFields();

// Exchanges the members from first to last (inclusive) in table order.
void ExchangeActionFields(CArchive& ar, CFormAction& action, std::string_view first, std::string_view last);
// Exchanges single named members in the given order.
void ExchangeNamedActionFields(CArchive& ar, CFormAction& action, std::span<const std::string_view> names);
inline void ExchangeNamedActionFields(CArchive& ar, CFormAction& action, std::initializer_list<std::string_view> names)
{
    ExchangeNamedActionFields(ar, action, std::span(names.begin(), names.size()));
}

// Copies the named members from source.
void CopyActionFields(CFormAction& destination, const CFormAction& source,
                      std::initializer_list<std::string_view> names);
// Sets the named members to 0 (arrays to all 0, strings empty).
void ZeroActionFields(CFormAction& action, std::initializer_list<std::string_view> names);

// The THEN group then the ELSE group, each mode, form, action, indication flag, message
// flag, message, indication id, reserve display.
inline constexpr std::array<std::string_view, 16> kBranchGroups = {
    "m_nThenMode", "m_nThenForm", "m_nThenAction", "m_bThenIndication", "m_bThenMessage", "m_strThenMessage",
    "m_nThenIndicationId", "m_bThenReserveDisplay",
    "m_nElseMode", "m_nElseForm", "m_nElseAction", "m_bElseIndication", "m_bElseMessage", "m_strElseMessage",
    "m_nElseIndicationId", "m_bElseReserveDisplay",
};
// Exchanges the members of kBranchGroups in that order.
void ExchangeBranchGroups(CArchive& ar, CFormAction& action);
