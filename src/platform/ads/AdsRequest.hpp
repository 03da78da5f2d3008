#pragma once
#include <string>
#include <vector>

/// What an ad load asks for: the devices to treat as test devices and whether the ad
/// must suit a child-directed audience. Made with AdsRequest::Builder.
class AdsRequest {
public:
    class Builder;

    const std::vector<std::string>& testDevices() const { return testDevices_; }
    bool childDirected() const { return childDirected_; }

private:
    friend class Builder;
    std::vector<std::string> testDevices_;
    bool childDirected_ = false;
};

class AdsRequest::Builder {
public:
    Builder& addTestDevice(std::string deviceId);
    Builder& tagForChildDirectedTreatment(bool childDirected);
    AdsRequest build() const { return request_; }

private:
    AdsRequest request_;
};
