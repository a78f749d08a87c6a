#pragma once
// Turning the checked network part of the search area's tree into folder-queue entries: checked
// shares and folders are queued as paths, checked containers and computers are enumerated
// through the network provider and every share found is queued. Runs on the master thread;
// EnumServerShares and MatchShare also on the share threads of an IP search.

#include "engine/SearchTree.h"
#include "platform/base/String.h"
#include "platform/net/Net.h"

void WalkCheckedTree(HTREEITEM item);
void EnumTreeItem(HTREEITEM item);
void EnumNetResource(const NETRESOURCEW& resource);
// The UNC path of a share or of a folder of a share: the computer's text, then each share or
// folder text down to the item's, separated by backslashes.
CString GetTreeItemPath(const CSearchTree& tree, HTREEITEM item);
// Queues the shares of a computer ("\\name") that the share mask lets through, or lists them as
// rows when the file-mask list is empty.
void EnumServerShares(const CString& server);
// computerPrefix is the computer's name and a backslash.
void MatchShare(const CString& name, const CString& piece, const CString& computerPrefix);
