#pragma once
// Test traffic stays on 127.0.0.1: a machine's proxy variables would otherwise send the
// service's calls (which take the system's proxy when none is set) through that proxy.

#include <QtGlobal>

inline void clearProxyEnvironment()
{
    for (const char *name : {"http_proxy", "https_proxy", "no_proxy", "all_proxy", "HTTP_PROXY",
                             "HTTPS_PROXY", "NO_PROXY", "ALL_PROXY"})
        qunsetenv(name);
}
