// Where the pool gets the one-shot Referer from: the page the user last opened in
// the brand browser. The owner (the application object) keeps the page, the
// pending flag and the adapter hash under one lock; the pool only takes and, when
// its request could not carry them, gives back.
#pragma once

#include <string>

class IRefererSource {
public:
    virtual ~IRefererSource() = default;
    // Takes the pending referer and clears it: the page's address and the adapter
    // hash whose first 28 characters become the page's cookie (empty, and no cookie,
    // for a page not on the portal's own hosts). False when none is pending. Called
    // from worker threads.
    virtual bool TakePendingReferer(std::wstring* pUrl, std::wstring* pMacHash) = 0;
    // Makes a taken referer pending again (unless a newer one is pending already).
    virtual void RestorePendingReferer(const std::wstring& url, const std::wstring& macHash) = 0;
};
