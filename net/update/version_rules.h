// Which verified version the self-update offers to this client: versions compare
// component by component, and the version file may limit the clients that may
// update to a list of numbers and ranges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// True when `range` is empty, or one of its comma-separated items is this client's
// number or a "low-high" pair around it. Dots in items are not removed.
bool IsClientInRange(const std::wstring& range);

// The verified version `remote` is offered when it is above this client, above
// `lastVerified` (the dotted version last handed to the installer; empty or
// unreadable when none) and this client is in `range`.
bool ShouldOfferVersion(const std::vector<std::uint32_t>& remote, const std::wstring& lastVerified,
                        const std::wstring& range);

// A dotted version kept in a file; false when the text is no version (an older
// client's text, or damage), which stands for none.
bool ParseRecordedVersion(const std::wstring& recorded, std::vector<std::uint32_t>* components);

// True when `recorded` (a dotted version kept in a file) names exactly the version
// `remote`; text that is no version names none.
bool NamesVersion(const std::wstring& recorded, const std::vector<std::uint32_t>& remote);
