/*
 * Starts FcInit on a thread at construction and joins it once, in wait() or the destructor.
 */
#include "fontconfigahead.h"

#include <fontconfig/fontconfig.h>

FontconfigAhead::FontconfigAhead()
    : m_loading([] { FcInit(); })
{ }

FontconfigAhead::~FontconfigAhead()
{
    wait();
}

void FontconfigAhead::wait()
{
    if (m_loading.joinable())
        m_loading.join();
}
