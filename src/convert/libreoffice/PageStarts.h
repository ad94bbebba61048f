// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <vector>

namespace leafsmith::office {

// Where one printed page begins: first its start as the layout gives it; where that falls inside a
// table row, then the first character on the page of every other cell of the row that continues there.
struct PageStart {
    std::vector<css::uno::Reference<css::text::XTextRange>> places;
};

// Lays the whole document out as printing does (incremental layout may not have reached its end yet)
// and returns the controller's page count. again: it was laid out so before and has changed since.
[[nodiscard]] int LayOutCompletely(const css::uno::Reference<css::frame::XModel>& model,
                                   const css::uno::Reference<css::frame::XController>& controller,
                                   bool again = false);

// The starts of pages 1 to pageCount - 1 (0-based), read from the layout before anything changes:
// inserting text moves the layout. Element i is page i + 1.
[[nodiscard]] std::vector<PageStart>
ReadPageStarts(const css::uno::Reference<css::frame::XController>& controller, int pageCount);

} // namespace leafsmith::office
