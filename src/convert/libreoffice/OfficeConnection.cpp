// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/libreoffice/OfficeConnection.h"

#include "common/Error.h"
#include "convert/libreoffice/UnoText.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <cstdlib>
#include <mutex>
#include <thread>

using namespace css;

namespace leafsmith::office {
namespace {

// The in-process UNO runtime that talks to the office; one per program, made on first use.
uno::Reference<uno::XComponentContext> LocalContext(const std::string& programFolder) {
    static std::mutex mutex;
    // Never destroyed: tearing the runtime down at program exit races with its own unloading.
    static auto& context = *new uno::Reference<uno::XComponentContext>();
    std::lock_guard<std::mutex> lock(mutex);
    if (context.is())
        return context;
    ::setenv("URE_BOOTSTRAP", ("vnd.sun.star.pathname:" + programFolder + "/fundamentalrc").c_str(), 1);
    try {
        context = cppu::defaultBootstrap_InitialComponentContext();
    } catch (const cppu::BootstrapException& error) {
        throw Error(
            "LibreOffice's UNO runtime in " + programFolder + " could not be loaded (" +
            ToUtf8(error.getMessage()) +
            "). Reinstall LibreOffice Writer (Debian package libreoffice-writer-nogui) and try again.");
    } catch (const uno::Exception& error) {
        throw Error(
            "LibreOffice's UNO runtime in " + programFolder + " could not be loaded (" +
            ToUtf8(error.Message) +
            "). Reinstall LibreOffice Writer (Debian package libreoffice-writer-nogui) and try again.");
    }
    if (!context.is())
        throw Error("LibreOffice's UNO runtime in " + programFolder +
                    " could not be loaded. Reinstall LibreOffice Writer (Debian package "
                    "libreoffice-writer-nogui) and try again.");
    return context;
}

} // namespace

uno::Reference<uno::XComponentContext> ConnectToOffice(const std::string& programFolder,
                                                       const std::string& pipeName, OfficeProcess& process,
                                                       std::chrono::milliseconds deadline) {
    const uno::Reference<uno::XComponentContext> local = LocalContext(programFolder);
    const OUString url = ToOUString("uno:pipe,name=" + pipeName + ";urp;StarOffice.ComponentContext");
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::string lastFailure;
    for (;;) {
        if (!process.IsRunning() && !process.RestartIfAsked())
            throw Error("LibreOffice could not be started: " + process.exitDescription() +
                        " before it accepted a connection. Reinstall LibreOffice Writer (Debian package "
                        "libreoffice-writer-nogui) and try again.");
        try {
            const uno::Reference<bridge::XUnoUrlResolver> resolver = bridge::UnoUrlResolver::create(local);
            const uno::Reference<uno::XComponentContext> remote(resolver->resolve(url), uno::UNO_QUERY);
            if (remote.is())
                return remote;
        } catch (const connection::NoConnectException& error) {
            lastFailure = ToUtf8(error.Message); // not listening yet
        } catch (const uno::Exception& error) {
            lastFailure = ToUtf8(error.Message);
        }
        if (std::chrono::steady_clock::now() >= end)
            throw Error("LibreOffice did not start within " +
                        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(deadline).count()) +
                        " seconds" + (lastFailure.empty() ? "" : " (" + lastFailure + ")") +
                        ". Close other programs that use much memory or processor time and try again.");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace leafsmith::office
