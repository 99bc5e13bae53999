// The print system through the CUPS scheduler the user's environment names (CUPS_SERVER,
// client.conf, or the local one).
#pragma once

#include "output/print_system.h"

namespace rocket {

class CupsPrintSystem final : public PrintSystem {
public:
    PrinterStatus defaultPrinter() override;
    JobAnswer submitPdf(const std::string& printer, std::string_view document, const std::string& title,
                        const std::vector<JobOption>& options) override;
    JobProgress jobProgress(const std::string& printer, int jobId) override;
};

}  // namespace rocket
