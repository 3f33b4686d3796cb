#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "support/in_process_sandbox.h"

namespace veltrace::test {

// A fresh sandbox session for every TEST_F; override Options() to change it.
class SandboxFixture : public ::testing::Test {
protected:
    virtual SandboxOptions Options() const { return {}; }
    void SetUp() override { session_ = std::make_unique<InProcessSandbox>(Options()); }
    void TearDown() override { session_.reset(); }

    InProcessSandbox& sandbox() { return *session_; }
    sandbox::Host& host() { return session_->host(); }
    Veltrace& plugin() { return session_->plugin(); }

private:
    std::unique_ptr<InProcessSandbox> session_;
};

}  // namespace veltrace::test
