#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "support/sandbox_session.h"

namespace veltrace::test {

// A fresh sandbox session for every TEST_F; override Options() to change it.
class SandboxFixture : public ::testing::Test {
protected:
    virtual SessionOptions Options() const { return {}; }
    void SetUp() override { session_ = std::make_unique<SandboxSession>(Options()); }
    void TearDown() override { session_.reset(); }

    SandboxSession& sandbox() { return *session_; }
    sandbox::Host& host() { return session_->host(); }
    Veltrace& plugin() { return session_->plugin(); }

private:
    std::unique_ptr<SandboxSession> session_;
};

}  // namespace veltrace::test
