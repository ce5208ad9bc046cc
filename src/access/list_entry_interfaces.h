// SPDX-License-Identifier: MIT
// The liquid list's open popup as assistive technology sees it: the list,
// which bears the combo box's name, and its entries, which pick their liquid
// when activated, as a click or Return would.
#pragma once

class QAccessibleInterface;
class QObject;

// An interface for a combo box's popup list view, or nullptr for any other
// object.
QAccessibleInterface *entryListInterface(QObject *object);
