#pragma once

#include <string>

// One finished download: code 200 with the path written, or 404 with an empty path.
struct FileDownloadResponese {
    std::string url;
    int code = 404;
    std::string fileName;
    std::string path;
};
