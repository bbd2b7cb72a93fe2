#pragma once

namespace delvora {

// A process-wide object behind an interface, with one real implementation that tests replace
// by their own (a scripted prompt, a list of fake drives):
//     class DriveList : public Replaceable<DriveList, SystemDriveList> { ... };
// The real one is made on first use, so a test that replaces it never touches the system's.
template <typename Interface, typename Real> class Replaceable {
public:
    // The installed replacement, else the real implementation.
    static Interface &instance() {
        static Real real;
        return s_replacement ? *s_replacement : real;
    }
    // Installs a replacement; nullptr goes back to the real implementation.
    static void setInstance(Interface *replacement) { s_replacement = replacement; }

private:
    static inline Interface *s_replacement = nullptr;
};

} // namespace delvora
