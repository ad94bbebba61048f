// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/task/XInteractionHandler.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <rtl/ustring.hxx>

namespace leafsmith::office {

// Opens an HTML file as the office opens it to print it (a Writer/Web document, detected by type,
// read-only and hidden), with macros never run and links never updated; relative links resolve against
// baseUrl. Null when the office cannot open it so.
[[nodiscard]] css::uno::Reference<css::lang::XComponent>
OpenWebDocument(const css::uno::Reference<css::frame::XDesktop2>& desktop, const rtl::OUString& url,
                const rtl::OUString& baseUrl,
                const css::uno::Reference<css::task::XInteractionHandler>& interaction);

// Lays a Writer/Web document out in the pages its print has and returns their count.
[[nodiscard]] int LayOutWebPages(const css::uno::Reference<css::frame::XModel>& model,
                                 const css::uno::Reference<css::frame::XController>& controller);

} // namespace leafsmith::office
