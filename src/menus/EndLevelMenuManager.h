#pragma once

#include "engine/core/Component.h"

// The end-level screen's component: it only records that it has been shown. No part of the game enters
// the state that shows it.
class EndLevelMenuManager : public rw::Component {
  public:
    void Show() {
        if (!_isShow) _isShow = true;
    }
    bool IsShown() const { return _isShow; }

  private:
    bool _isShow = false;
};
