#pragma once

#include <QSize>

namespace delvora {

// The two plate screens there are, in pixels: every plate picture is made at one of them.
inline constexpr QSize kLargePlate{1024, 600};
inline constexpr QSize kSmallPlate{800, 480};

} // namespace delvora
