// Which remote version the self-update offers to this client: versions are dotted
// texts compared as numbers, and the version file may limit the clients that may
// update to a list of numbers and ranges.
#pragma once

#include <string>

// The dots removed and the rest read as a decimal number: "3.0.0.1" is 3001,
// "3.0.1" is 301; 0 when the text holds no number or one too large for an int.
int VersionNumber(const std::wstring& text);

// True when `range` is empty, or one of its comma-separated items is this client's
// number or a "low-high" pair around it. Dots in items are not removed.
bool IsClientInRange(const std::wstring& range);

// The remote version `current` is offered when it is above this client, above the
// version last handed to the installer (`last`, dotted, empty when none) and this
// client is in `range`.
bool ShouldOfferUpgrade(const std::wstring& current, const std::wstring& last,
                        const std::wstring& range);
